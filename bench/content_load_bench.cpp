// The start-up load: the saved record plus five content files with 1,500 language rows and 800 deck
// words, and the fill of the localisation table.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "platform/FileResources.h"
#include "platform/IStorage.h"
#include "support/RecordingRenderer.h"

namespace {

using benchsupport::NullStorage;
using benchsupport::QuietLog;

std::filesystem::path MakeContent() {
    const auto dir = std::filesystem::temp_directory_path() / "tobrelin-bench-content";
    std::filesystem::create_directories(dir / "content");
    nlohmann::json words = nlohmann::json::array();
    nlohmann::json hints = nlohmann::json::array();
    nlohmann::json rows = nlohmann::json::array();
    int row = 0;
    auto addRow = [&](const std::string& english) {
        rows.push_back({{"ID", "key_" + std::to_string(row++)}, {"English", english}, {"Chinese", "中文" + english},
                        {"Vietnamese", "Tiếng " + english}, {"Arabic", "عربي " + english}, {"Korean", "한국어 " + english},
                        {"Japanese", "日本語 " + english}, {"French", "Français " + english}, {"German", "Deutsch " + english}});
    };
    for (int d = 0; d < 16; ++d) {
        nlohmann::json deck{{"topic", "Deck " + std::to_string(d)}, {"description", "About deck " + std::to_string(d)}};
        deck["word"] = nlohmann::json::array();
        for (int w = 0; w < 50; ++w) {
            const std::string word = "Word " + std::to_string(d) + "-" + std::to_string(w);
            deck["word"].push_back(word);
            hints.push_back({{"id", d * 50 + w}, {"word", word}, {"hint", "A clue for " + word}});
            addRow(word);
        }
        words.push_back(deck);
    }
    while (row < 1500) addRow("Caption number " + std::to_string(row));
    nlohmann::json facts = nlohmann::json::array();
    nlohmann::json forfeits = nlohmann::json::array();
    for (int i = 0; i < 60; ++i) facts.push_back({{"id", i}, {"topic", "t"}, {"fact", "Fact " + std::to_string(i)}});
    for (int i = 0; i < 40; ++i) forfeits.push_back({{"id", i}, {"punishment", "Forfeit " + std::to_string(i)}});
    std::ofstream(dir / "content/Word.json") << words.dump();
    std::ofstream(dir / "content/Hint.json") << hints.dump();
    std::ofstream(dir / "content/Language.json") << rows.dump();
    std::ofstream(dir / "content/Fact.json") << facts.dump();
    std::ofstream(dir / "content/Punishment.json") << forfeits.dump();
    return dir;
}

void BM_LoadData(benchmark::State& state) {
    const auto dir = MakeContent();
    QuietLog log;
    engine::Log::SetSink(&log);
    testsupport::RecordingRenderer renderer(1080, 1920);
    platform::FileResources resources(dir.string());
    NullStorage storage;
    engine::SettingsStore settings(storage, &log);
    platform::Services services;
    services.renderer = &renderer;
    services.resources = &resources;
    services.storage = &storage;
    {
        engine::Engine engine(services, &settings);
        game::content::DataUseInGame* store = nullptr;
        engine.Scenes().Register("S", [&](engine::Node& root) { store = &root.AddComponent<game::content::DataUseInGame>(); });
        engine.Scenes().LoadScene("S");
        engine.Frame(1.0 / 60.0, false);
        for (auto _ : state) {
            // Empty the table each time so every iteration pays for the fill too.
            for (auto& block : store->languageScript->listLanguage) block.listInfo.clear();
            store->LoadData();
            benchmark::DoNotOptimize(game::content::DataUseInGame::gameData->listDataLang.size());
        }
        state.counters["rows"] = static_cast<double>(game::content::DataUseInGame::gameData->listDataLang.size());
    }
    engine::Log::SetSink(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

/// What a turn does when it starts: every word of the largest deck to its key, then to its text.
void BM_LocaliseLargestDeck(benchmark::State& state) {
    const auto dir = MakeContent();
    QuietLog log;
    engine::Log::SetSink(&log);
    testsupport::RecordingRenderer renderer(1080, 1920);
    platform::FileResources resources(dir.string());
    NullStorage storage;
    engine::SettingsStore settings(storage, &log);
    settings.SetInt("language", game::language::GERMAN);
    platform::Services services;
    services.renderer = &renderer;
    services.resources = &resources;
    services.storage = &storage;
    {
        engine::Engine engine(services, &settings);
        game::content::DataUseInGame* store = nullptr;
        engine.Scenes().Register("S", [&](engine::Node& root) {
            store = &root.AddComponent<game::content::DataUseInGame>();
            root.AddComponent<game::language::LanguageControl>();
        });
        engine.Scenes().LoadScene("S");
        engine.Frame(1.0 / 60.0, false);
        for (auto& block : store->languageScript->listLanguage) block.listInfo.clear();
        store->LoadData();
        const auto& deck = game::content::DataUseInGame::gameData->listWordData.back().word;
        std::vector<std::string> shown;
        shown.reserve(deck.size());
        for (auto _ : state) {
            shown.clear();
            for (const auto& word : deck) {
                shown.push_back(game::language::LanguageControl::instance->GetStringByKey(
                    game::content::DataUseInGame::GetIDWord(word)));
            }
            benchmark::DoNotOptimize(shown.data());
        }
        state.counters["words"] = static_cast<double>(deck.size());
    }
    engine::Log::SetSink(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LocaliseLargestDeck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
