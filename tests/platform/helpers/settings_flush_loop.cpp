// Child process of the kill tests (tests/platform/PosixStorageTest.cpp). With a folder as the only
// argument it opens the settings store there and flushes ever newer generations of values until
// killed. Every value is derived from "generation" so the test can tell a torn or mixed file; the
// test derives the same values, so change both together.
//
// With "--save-then-run FOLDER TEXT" it runs engine frames as the game does: one frame saves TEXT
// under "gamedata" and asks for a flush, then it prints "saved" and goes on running frames, with
// no focus change and no exit, until killed.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "platform/posix/PosixStorage.h"

namespace {

class StderrLog final : public platform::ILog {
public:
    void Write(platform::LogLevel /*level*/, const std::string& line) override {
        std::fprintf(stderr, "settings_flush_loop: %s\n", line.c_str());
    }
};

std::string TextFor(int generation, int index) {
    const std::string piece = "{\"generation\":" + std::to_string(generation) + ",\"index\":" + std::to_string(index) +
                              ",\"word\":\"Mèo 猫 قطة\\n\"}";
    std::string text;
    while (text.size() < 1000u * static_cast<size_t>(index + 1)) text += piece;
    return text;
}

void SetGeneration(engine::SettingsStore& store, int generation) {
    store.SetInt("generation", generation);
    for (int k = 0; k < 7; ++k) store.SetInt("int" + std::to_string(k), generation * (k + 3) - k);
    for (int k = 0; k < 7; ++k) {
        const float value = static_cast<float>(generation) * 0.5f + static_cast<float>(k) * 0.25f;
        store.SetFloat("float" + std::to_string(k), value);
    }
    for (int k = 0; k < 6; ++k) store.SetString("text" + std::to_string(k), TextFor(generation, k));
}

int SaveThenRun(const char* folder, const std::string& text) {
    StderrLog log;
    platform::PosixStorage storage(folder);
    engine::SettingsStore store(storage, &log);
    store.Load();
    platform::Services services;
    engine::Engine engine(services, &store);
    for (int frame = 0;; ++frame) {
        if (frame == 10) {
            store.SetString("gamedata", text);
            store.RequestFlush();
        }
        engine.Frame(1.0 / 60.0, false);
        if (frame == 10) {
            std::printf("saved\n");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--save-then-run") == 0) return SaveThenRun(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_flush_loop DATA_FOLDER | --save-then-run DATA_FOLDER TEXT\n");
        return 2;
    }
    StderrLog log;
    platform::PosixStorage storage(argv[1]);
    engine::SettingsStore store(storage, &log);
    store.Load();
    // Carry on from the last generation that reached the disk, so every run writes new values.
    for (int generation = store.GetInt("generation", 0) + 1;; ++generation) {
        SetGeneration(store, generation);
        if (!store.Flush()) return 1;
    }
}
