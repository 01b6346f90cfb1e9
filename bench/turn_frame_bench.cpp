// The turn scene during play: one frame of every component (tilt detection included) without
// drawing, one frame drawn by the SDL backend's software renderer at 1920 x 1080, a frame with
// nothing changed (what the window spends on an unchanged screen), and for scale, a plain copy of
// one full-screen 1920 x 1080 texture by the same renderer: the floor any drawn frame stands on.

#include <benchmark/benchmark.h>

#include "GameBench.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/play/GameManager.h"
#include "game/play/GameScene.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "platform/FileResources.h"
#include "platform/IStorage.h"
#include "platform/headless/HeadlessDevices.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using benchsupport::NullStorage;
using benchsupport::QuietLog;

/// A turn of the first built-in deck, run until play has begun.
struct PlayingTurn : benchsupport::GameServices {
    PlayingTurn() : GameServices(1920, 1080) {
        game::content::DataUseInGame::currentTopic = game::content::DataUseInGame::Data().listWordData.front().topic;
        game::content::DataUseInGame::playTime = 300;
        engine->Scenes().Register("GameScene", game::play::GameScene::Build);
        engine->Scenes().LoadScene("GameScene");
        for (int i = 0; i < 60 * 8; ++i) engine->Frame(1.0 / 60.0, false);
    }
};

void BM_TurnFrameUpdate(benchmark::State& state) {
    PlayingTurn turn;
    if (!game::play::GameManager::instance || !game::play::GameManager::instance->canPlay) {
        state.SkipWithError("the turn did not reach play");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // A gentle wobble around upright: the detector runs its bands every frame.
        turn.accelerometer.value.z = (frame++ % 20) < 10 ? 0.1f : -0.2f;
        turn.engine->Frame(1.0 / 60.0, false);
    }
}
BENCHMARK(BM_TurnFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_TurnFrameDrawSoftware1080p(benchmark::State& state) {
    PlayingTurn turn;
    for (auto _ : state) turn.engine->Render();
}
BENCHMARK(BM_TurnFrameDrawSoftware1080p)->Unit(benchmark::kMillisecond);

void BM_TurnFrameUnchangedSoftware1080p(benchmark::State& state) {
    PlayingTurn turn;
    turn.engine->Render();
    // Game frames that find nothing new on screen: the scene is walked and compared, not drawn.
    for (auto _ : state) {
        if (turn.engine->NeedsRedraw()) {
            state.SkipWithError("an unchanged turn asks to be drawn");
            break;
        }
    }
}
BENCHMARK(BM_TurnFrameUnchangedSoftware1080p)->Unit(benchmark::kMicrosecond);

void BM_FullScreenTextureCopySoftware1080p(benchmark::State& state) {
    QuietLog log;
    auto renderer = platform::sdl::SdlRenderer::CreateOffscreen(1920, 1080, TOBRELIN_ASSETS, &log);
    SDL_Renderer* sdl = renderer->Handle();
    SDL_Texture* picture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1920, 1080);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        renderer->BeginFrame(platform::Color::Black());
        SDL_RenderCopy(sdl, picture, nullptr, nullptr);
        renderer->EndFrame();
    }
    SDL_DestroyTexture(picture);
}
BENCHMARK(BM_FullScreenTextureCopySoftware1080p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
