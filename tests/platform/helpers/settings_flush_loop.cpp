// Child process of the kill test (tests/platform/PosixStorageTest.cpp): opens the settings store on
// the folder given as the only argument and flushes ever newer generations of values until killed.
// Every value is derived from "generation" so the test can tell a torn or mixed file; the test
// derives the same values, so change both together.
#include <cstdio>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_flush_loop DATA_FOLDER\n");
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
