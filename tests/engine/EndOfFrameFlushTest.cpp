// Saves that ask for a flush reach the disk at the end of the frame they were made in: one write
// however many saves the frame held, none in a frame without one.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "platform/IStorage.h"
#include "platform/InputEvent.h"
#include "support/RecordingRenderer.h"

namespace {

/// Files kept in memory; each write records the file's text, and writes can be made to fail.
class MemoryStorage final : public platform::IStorage {
public:
    std::optional<std::string> Read(const std::string& name) override {
        const auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Exists(const std::string& name) override { return files.count(name) != 0; }
    bool WriteAtomic(const std::string& name, const std::string& content) override {
        ++attempts;
        if (failWrites) return false;
        files[name] = content;
        writes.push_back(content);
        return true;
    }
    std::string MoveAside(const std::string& /*name*/) override { return ""; }

    std::map<std::string, std::string> files;
    std::vector<std::string> writes;
    int attempts = 0;
    bool failWrites = false;
};

/// Saves as the game does (a value set, then a flush asked for) from its Update and OnDestroy.
class Saver : public engine::Component {
public:
    explicit Saver(engine::SettingsStore& store) : store_(store) {}
    int savesPerUpdate = 0;
    bool saveOnDestroy = false;

protected:
    void Update() override {
        for (int i = 0; i < savesPerUpdate; ++i) Save("update " + std::to_string(++count_));
        savesPerUpdate = 0;
    }
    void OnDestroy() override {
        if (saveOnDestroy) Save("destroyed");
    }

private:
    void Save(const std::string& value) {
        store_.SetString("gamedata", value);
        store_.RequestFlush();
    }
    engine::SettingsStore& store_;
    int count_ = 0;
};

class EndOfFrameFlush : public ::testing::Test {
protected:
    EndOfFrameFlush() : renderer(1080, 1920), store(storage, nullptr) {
        services.renderer = &renderer;
        store.Load();
        engine = std::make_unique<engine::Engine>(services, &store);
        engine->Scenes().Register("Main", [this](engine::Node& root) {
            saver = &root.CreateChild("Saver").AddComponent<Saver>(store);
        });
        engine->Scenes().Register("Other", [](engine::Node&) {});
        engine->Scenes().LoadScene("Main");
        Frames(2);
    }
    void TearDown() override { engine.reset(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame(1.0 / 60.0, false);
    }

    testsupport::RecordingRenderer renderer;
    platform::Services services;
    MemoryStorage storage;
    engine::SettingsStore store;
    std::unique_ptr<engine::Engine> engine;
    Saver* saver = nullptr;
};

TEST_F(EndOfFrameFlush, SavesOfOneFrameMakeOneWriteAtItsEndAndQuietFramesWriteNothing) {
    ASSERT_TRUE(storage.writes.empty());
    saver->savesPerUpdate = 3;
    Frames(1);
    ASSERT_EQ(storage.writes.size(), 1u) << "three saves, one write";
    EXPECT_NE(storage.writes[0].find("update 3"), std::string::npos) << storage.writes[0];

    Frames(30);
    EXPECT_EQ(storage.writes.size(), 1u) << "no change, no write";

    // A value changed without a request waits for the next flush (focus loss, exit or a request).
    store.SetInt("quiet", 1);
    Frames(5);
    EXPECT_EQ(storage.writes.size(), 1u);
    saver->savesPerUpdate = 1;
    Frames(1);
    ASSERT_EQ(storage.writes.size(), 2u);
    EXPECT_NE(storage.writes[1].find("\"quiet\":1"), std::string::npos);

    // Asking again for a value that is already written costs nothing.
    store.RequestFlush();
    Frames(1);
    EXPECT_EQ(storage.writes.size(), 2u);
    EXPECT_FALSE(store.FlushRequested());
}

TEST_F(EndOfFrameFlush, ASaveInTheOnDestroyOfASceneSwitchedOutIsWrittenInThatFrame) {
    saver->saveOnDestroy = true;
    engine->Scenes().LoadScene("Other");
    Frames(1);
    ASSERT_EQ(storage.writes.size(), 1u);
    EXPECT_NE(storage.writes[0].find("destroyed"), std::string::npos);
}

TEST_F(EndOfFrameFlush, AFailedWriteIsTriedAgainLaterWithAGrowingGap) {
    storage.failWrites = true;
    saver->savesPerUpdate = 1;
    Frames(1);
    EXPECT_EQ(storage.attempts, 1);
    Frames(engine::SettingsStore::FLUSH_RETRY_FRAMES);
    EXPECT_EQ(storage.attempts, 1) << "not every frame";
    Frames(1);
    EXPECT_EQ(storage.attempts, 2);
    Frames(engine::SettingsStore::FLUSH_RETRY_FRAMES * 2);
    EXPECT_EQ(storage.attempts, 2) << "the gap doubles";

    storage.failWrites = false;
    Frames(1);
    EXPECT_EQ(storage.attempts, 3);
    ASSERT_EQ(storage.writes.size(), 1u);
    EXPECT_FALSE(store.IsDirty());

    // After a success the next save is written in its own frame again.
    saver->savesPerUpdate = 1;
    Frames(1);
    EXPECT_EQ(storage.writes.size(), 2u);
}

TEST_F(EndOfFrameFlush, FocusLossStillFlushesAChangeNobodyAskedToFlush) {
    store.SetInt("quiet", 7);
    platform::InputEvent focus;
    focus.type = platform::InputEvent::Type::Focus;
    focus.flag = false;
    engine->HandleEvent(focus);
    Frames(1);
    ASSERT_EQ(storage.writes.size(), 1u);
    EXPECT_NE(storage.writes[0].find("\"quiet\":7"), std::string::npos);
}

}  // namespace
