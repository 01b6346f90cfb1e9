// The start-up load: the saved record plus five content files with 1,500 language rows and 800 deck
// words, and the fill of the localisation table.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>
#include <memory>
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

// Writes the five content files and returns their folder. The output is the same on every run, so
// timings compare like with like.
std::filesystem::path MakeContent() {
    // The name is fixed, so files already there are overwritten. ContentBench removes the folder
    // when it is destroyed, so only one should be alive at a time.
    const auto dir = std::filesystem::temp_directory_path() / "tobrelin-bench-content";
    std::filesystem::create_directories(dir / "content");
    nlohmann::json words = nlohmann::json::array();
    nlohmann::json hints = nlohmann::json::array();
    nlohmann::json rows = nlohmann::json::array();
    // Shared by both uses of addRow: the 16 decks of 50 words take key_0 to key_799, and the
    // captions go on from key_800 to key_1499.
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
            // Hint ids run on across decks: word 7 of deck 3 gets 3 * 50 + 7 = 157.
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
    // Each stream is a temporary that is flushed and closed at the end of its statement, so the
    // files are complete when the folder is returned.
    std::ofstream(dir / "content/Word.json") << words.dump();
    std::ofstream(dir / "content/Hint.json") << hints.dump();
    std::ofstream(dir / "content/Language.json") << rows.dump();
    std::ofstream(dir / "content/Fact.json") << facts.dump();
    std::ofstream(dir / "content/Punishment.json") << forfeits.dump();
    return dir;
}

/// The generated content on disk and an engine whose scene holds the data store and the language
/// service, in German.
struct ContentBench {
    // Members are built in the order they are declared: dir must come before resources, which
    // takes its path, and log and storage before settings, which takes both.
    std::filesystem::path dir = MakeContent();
    QuietLog log;
    testsupport::RecordingRenderer renderer{1080, 1920};
    platform::FileResources resources{dir.string()};
    NullStorage storage;
    engine::SettingsStore settings{storage, &log};
    platform::Services services;
    std::unique_ptr<engine::Engine> engine;
    // Borrowed from the scene and null until the scene builder has run. Load dereferences it
    // without a check, so the constructor has to load the scene.
    game::content::DataUseInGame* store = nullptr;

    ContentBench() {
        engine::Log::SetSink(&log);
        // Stored before the scene is loaded, so the choice is already in the settings when
        // LanguageControl is added.
        settings.SetInt("language", game::language::GERMAN);
        services.renderer = &renderer;
        services.resources = &resources;
        services.storage = &storage;
        engine = std::make_unique<engine::Engine>(services, &settings);
        engine->Scenes().Register("S", [this](engine::Node& root) {
            store = &root.AddComponent<game::content::DataUseInGame>();
            root.AddComponent<game::language::LanguageControl>();
        });
        engine->Scenes().LoadScene("S");
        // One frame is run here, outside the timed loops, so first-frame work is not measured.
        engine->Frame(1.0 / 60.0, false);
    }
    ~ContentBench() {
        // The engine ends while the log sink is still set, so whatever it logs on the way down has
        // a live target. The sink is cleared next because log is destroyed with this object.
        engine.reset();
        engine::Log::SetSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    /// LoadData from an empty table, so the fill is paid for too.
    void Load() {
        // Empties the list in each block but keeps the blocks themselves. BM_LoadData calls Load
        // inside its loop, so this clearing is part of the measured time.
        for (auto& block : store->languageScript->listLanguage) block.listInfo.clear();
        store->LoadData();
    }
};

// Writing the files and building the engine happen before the loop and are not timed. Each pass
// reads the table size through DoNotOptimize so that the compiler has to treat the result as used.
void BM_LoadData(benchmark::State& state) {
    ContentBench bench;
    for (auto _ : state) {
        bench.Load();
        benchmark::DoNotOptimize(game::content::DataUseInGame::gameData->listDataLang.size());
    }
    // Reports how many rows the last load left, so a load that found nothing cannot pass for a
    // fast one.
    state.counters["rows"] = static_cast<double>(game::content::DataUseInGame::gameData->listDataLang.size());
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

/// What a turn does when it starts: every word of the largest deck to its key, then to its text.
void BM_LocaliseLargestDeck(benchmark::State& state) {
    ContentBench bench;
    bench.Load();
    // back() needs at least one deck, so Load must come first. The generated decks all have 50
    // words, so the last is as large as any. The reference stays good because nothing reloads the
    // data inside the loop.
    const auto& deck = game::content::DataUseInGame::gameData->listWordData.back().word;
    std::vector<std::string> shown;
    // Reserved once, and clear() keeps the capacity, so the loop times the lookups and the strings
    // but not the growth of the vector.
    shown.reserve(deck.size());
    for (auto _ : state) {
        shown.clear();
        for (const auto& word : deck) shown.push_back(game::language::LanguageControl::Localise(word));
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["words"] = static_cast<double>(deck.size());
}
BENCHMARK(BM_LocaliseLargestDeck)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs both registered benchmarks unless a command-line filter picks one.
BENCHMARK_MAIN();
