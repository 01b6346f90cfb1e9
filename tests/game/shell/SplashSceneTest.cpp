/*
 * Runs the start-up scenes and the long-lived services on the fakes, and checks when the home
 * scene shows, what is loaded by then, and which objects survive. The timing tests step frame by
 * frame until the active scene is the home scene. The others build small scenes by hand and hold
 * weak references to the nodes, which turn empty when a node is destroyed. Services are reached
 * through static pointers, so the process state is reset before each start.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Game.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/services/FirebaseManager.h"
#include "game/shell/DontDestroyObject.h"
#include "game/shell/MainThread.h"
#include "game/shell/ResolutionFixer.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

namespace {

class StartUp : public testsupport::GameFixture {
protected:
    StartUp() {
        testsupport::ResetProcessState();
        // One topic with one word is enough for start-up, and it is the single entry that the
        // loading test counts.
        WriteAsset("content/Word.json", R"([{"topic":"Animals","word":["Cat"],"description":"d"}])");
    }
    /// Starts the real scenes with the home scene becoming ready after readySeconds; returns the
    /// game time at which the home scene became active.
    double TimeHomeShows(double readySeconds) {
        StartEngine();
        // The scenes must be registered and the load time set before the first scene is loaded.
        game::Game::RegisterScenes(Engine().Scenes());
        Engine().Scenes().SetBackgroundLoadSeconds(readySeconds);
        Engine().Scenes().LoadScene(game::Game::FirstScene());
        // 1200 frames are 20 s of game time, well past the latest expected moment of 12 s. If the
        // home scene never shows, the result is -1, which no case accepts.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Frames(1);
            if (Engine().Scenes().ActiveSceneName() == "HomeScene") return engine::Time::Now();
        }
        return -1;
    }
};

}  // namespace

TEST_F(StartUp, HomeShowsAfterTwoCountedSecondsAndADelayOrAtTheTenSecondMark) {
    struct Case {
        double readySeconds;
        double shownAt;
    };
    // Ready at 1 s: 2 s counted, then 1.5 s; ready at 9 s: the 10 s mark wins; ready at 12 s: at once.
    for (const Case c : {Case{1.0, 4.5}, Case{9.0, 10.0}, Case{12.0, 12.0}}) {
        // The static state of the case before would otherwise carry over into the next start.
        testsupport::ResetProcessState();
        const double shown = TimeHomeShows(c.readySeconds);
        EXPECT_NEAR(shown, c.shownAt, 0.1) << "ready at " << c.readySeconds;
        engine_.reset();
    }
}

TEST_F(StartUp, StartUpLoadsTheDataKeepsTheServicesAndHidesTheBanner) {
    TimeHomeShows(0.0);
    ASSERT_TRUE(game::content::DataUseInGame::gameData);
    EXPECT_EQ(game::content::DataUseInGame::gameData->listWordData.size(), 1u);
    // The captured log puts "I " before lines that aren't errors, and Has compares the whole line.
    EXPECT_TRUE(log.Has("I Enabling data collection."));
    EXPECT_NE(game::language::LanguageControl::instance, nullptr);
    EXPECT_NE(game::ads::AdsController::instance, nullptr);
    EXPECT_NE(game::services::FirebaseManager::instance, nullptr);
    EXPECT_NE(game::shell::MainThread::Instance(), nullptr);
    EXPECT_FALSE(game::ads::AdsController::instance->IsStandardBannerWanted());
    // A first start: the mediation service is set up only once the consent popup is answered.
    for (const auto& r : ads.requests) EXPECT_TRUE(r != "initialize" && r != "sdk key") << r;
    // The services outlive the start-up scene; nothing saved on load.
    Engine().Scenes().ReloadActiveScene();
    Frames(2);
    EXPECT_NE(game::language::LanguageControl::instance, nullptr);
    EXPECT_FALSE(settings->HasKey("gamedata"));
}

// Three rules are checked. For the data store and the sound manager the newest wins and the older
// object is removed. For the logger and the queue the first stays and the newcomer is removed. For
// vibration the newest takes over the pointer, but the older object stays.
TEST_F(StartUp, SecondInstancesFollowTheirRules) {
    using namespace game;
    StartEngine();
    engine::Node* firstNodes[5] = {};
    LoadScene("S", [&](engine::Node& root) {
        firstNodes[0] = &root.CreateChild("data1");
        firstNodes[0]->AddComponent<content::DataUseInGame>();
        firstNodes[1] = &root.CreateChild("logger1");
        firstNodes[1]->AddComponent<services::FirebaseManager>();
        firstNodes[2] = &root.CreateChild("sound1");
        firstNodes[2]->AddComponent<shell::SoundManager>();
        firstNodes[3] = &root.CreateChild("vibration1");
        firstNodes[3]->AddComponent<shell::VibrationManager>();
        firstNodes[4] = &root.CreateChild("queue1");
        firstNodes[4]->AddComponent<shell::MainThread>();
    });
    // Both pointers are read before the second instances exist, because creating those may replace
    // them.
    auto* firstLogger = services::FirebaseManager::instance;
    auto* firstVibration = shell::VibrationManager::_instance;
    engine::Node& root = *Engine().Scenes().ActiveRoot();
    auto& data2 = root.CreateChild("data2").AddComponent<content::DataUseInGame>();
    auto& logger2 = root.CreateChild("logger2");
    logger2.AddComponent<services::FirebaseManager>();
    auto& sound2 = root.CreateChild("sound2").AddComponent<shell::SoundManager>();
    auto& vibration2 = root.CreateChild("vibration2").AddComponent<shell::VibrationManager>();
    auto& queue2 = root.CreateChild("queue2");
    queue2.AddComponent<shell::MainThread>();
    // The weak references are taken before the frame that carries out the removals; the plain
    // pointers can't tell whether a node still exists.
    engine::Weak<engine::Node> weak[5] = {firstNodes[0], firstNodes[1], firstNodes[2], firstNodes[3], firstNodes[4]};
    engine::Weak<engine::Node> logger2Weak(&logger2), queue2Weak(&queue2);
    Frames(1);
    EXPECT_EQ(content::DataUseInGame::instance, &data2);
    EXPECT_FALSE(weak[0]) << "the older data store's object is removed";
    EXPECT_EQ(services::FirebaseManager::instance, firstLogger);
    EXPECT_TRUE(weak[1]);
    EXPECT_FALSE(logger2Weak) << "a later logger removes itself";
    EXPECT_EQ(shell::SoundManager::instance, &sound2);
    EXPECT_FALSE(weak[2]);
    EXPECT_EQ(shell::VibrationManager::_instance, &vibration2);
    EXPECT_NE(firstVibration, &vibration2);
    EXPECT_TRUE(weak[3]) << "the older vibration manager is left alone";
    EXPECT_TRUE(weak[4]);
    EXPECT_FALSE(queue2Weak) << "the first queue stays";
}

TEST_F(StartUp, ContainerIsKeptWithChildrenAndRemovedWithout) {
    StartEngine();
    engine::Node *full = nullptr, *empty = nullptr;
    LoadScene("S", [&](engine::Node& root) {
        full = &root.CreateChild("full");
        full->AddComponent<game::shell::DontDestroyObject>();
        // The child comes after the component, so the container can't be judged empty at the
        // moment the component is added.
        full->CreateChild("service");
        empty = &root.CreateChild("empty");
        empty->AddComponent<game::shell::DontDestroyObject>();
    });
    engine::Weak<engine::Node> fullWeak(full), emptyWeak(empty);
    Frames(3);
    EXPECT_FALSE(emptyWeak);
    ASSERT_TRUE(fullWeak);
    // Without a parent the node is outside the scene's tree, so replacing the scene doesn't
    // destroy it.
    EXPECT_EQ(fullWeak->Parent(), nullptr);
    Engine().Scenes().Register("T", [](engine::Node&) {});
    Engine().Scenes().LoadScene("T");
    Frames(1);
    EXPECT_TRUE(fullWeak);
}

TEST_F(StartUp, ResolutionFixerMatchesHeightOnlyOnWiderScreens) {
    StartEngine();
    struct Case {
        int w, h;
        float match;
    };
    // The ratios are about 2.22, 1.78 and 1.33. Only the first is wider than 16:9, and exactly
    // 16:9 still matches the width.
    for (const Case c : {Case{2400, 1080, 1.0f}, Case{1920, 1080, 0.0f}, Case{1600, 1200, 0.0f}}) {
        // The size is set before the scene loads, so the fixer finds it when it starts.
        renderer.Resize(c.w, c.h);
        engine::ui::CanvasScaler* scaler = nullptr;
        int changes = 0;
        LoadScene("S", [&](engine::Node& root) {
            scaler = &root.AddComponent<engine::ui::CanvasScaler>();
            // 0.5 is neither expected result, so the test shows that the fixer writes the value in
            // both directions.
            scaler->matchWidthOrHeight = 0.5f;
            auto& fixer = root.AddComponent<game::shell::ResolutionFixer>();
            fixer.canvasScaler = scaler;
            fixer.OnChangeSize = [&] { ++changes; };
        });
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        // The callback runs once per load, also when the width is matched.
        EXPECT_EQ(changes, 1);
    }
}
