// The duo game during play: building one question (the draw, the hint, three localisations and the
// two halves' shuffles) and one frame of the whole scene without drawing.

#include <benchmark/benchmark.h>

#include "GameBench.h"

#include <memory>

#include "engine/Engine.h"
#include "game/content/DataUseInGame.h"
#include "game/play/BonusManager.h"
#include "game/play/GameSceneBonus.h"

namespace {

using game::play::BonusManager;

/// A duo game of the largest built-in deck, run until the first question is on screen.
struct PlayingDuo : benchsupport::GameServices {
    std::vector<std::string> deck;

    PlayingDuo() : GameServices(1080, 1920) {
        const game::content::WordData* largest = nullptr;
        for (const auto& d : game::content::DataUseInGame::Data().listWordData) {
            if (!largest || d.word.size() > largest->word.size()) largest = &d;
        }
        if (largest) {
            game::content::DataUseInGame::currentTopic = largest->topic;
            deck = largest->word;
        }
        // A clock long enough that no run of the benchmark reaches the results.
        game::content::DataUseInGame::playTime = 10'000'000;
        engine->Scenes().Register("GameSceneBonus", game::play::GameSceneBonus::Build);
        engine->Scenes().LoadScene("GameSceneBonus");
        for (int i = 0; i < 60 * 5; ++i) engine->Frame(1.0 / 60.0, false);
    }
    bool Playing() const { return BonusManager::instance && BonusManager::instance->playGround->ActiveInHierarchy(); }
};

void BM_DuoBuildQuestion(benchmark::State& state) {
    PlayingDuo duo;
    if (!duo.Playing()) {
        state.SkipWithError("the duo game did not reach play");
        return;
    }
    BonusManager& manager = *BonusManager::instance;
    for (auto _ : state) {
        if (manager.listCurrentWords.size() < 4) {
            // A fresh copy of the deck now and then, so every question is one from the middle of a game.
            state.PauseTiming();
            manager.listCurrentWords = duo.deck;
            manager.listTempContain.clear();
            state.ResumeTiming();
        }
        manager.SetQuestion();
    }
}
BENCHMARK(BM_DuoBuildQuestion)->Unit(benchmark::kMicrosecond);

void BM_DuoFrameUpdate(benchmark::State& state) {
    PlayingDuo duo;
    if (!duo.Playing()) {
        state.SkipWithError("the duo game did not reach play");
        return;
    }
    for (auto _ : state) duo.engine->Frame(1.0 / 60.0, false);
}
BENCHMARK(BM_DuoFrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
