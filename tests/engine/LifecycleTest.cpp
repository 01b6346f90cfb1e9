/*
 * Pins down the order in which the engine calls a component's lifecycle methods. Probe components
 * write entries such as "root.Awake" into the fixture's shared log, and each test compares that
 * log after building a scene, switching a node, running frames or sending focus events. Activation
 * takes effect at once, while Start, destruction and scene switches wait for a frame. Tests
 * therefore step frames on purpose and clear the log to drop entries they are not about.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Component.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using testsupport::Probe;
using Strings = std::vector<std::string>;

class Lifecycle : public testsupport::EngineFixture {};

TEST_F(Lifecycle, SceneIsBuiltWholeBeforeAwakeAndStartComesBeforeFirstUpdate) {
    engine::Node* child = nullptr;
    LoadScene("S", [&](engine::Node& root) {
        root.AddComponent<Probe>("root", log);
        child = &root.CreateChild("child");
        // Nothing may run while the scene is still being built.
        EXPECT_TRUE(log.empty());
        auto& p = child->AddComponent<Probe>("child", log);
        // Only this probe records its updates, which is why the expected log has none for the
        // root.
        p.logUpdates = true;
    });
    // Parents come before children, and each component gets its Awake and OnEnable together
    // instead of all Awakes running first.
    EXPECT_EQ(log, (Strings{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    log.clear();
    Frames(2);
    // Both Starts belong to the first of the two frames and come before any Update; the second
    // frame adds just one more Update.
    EXPECT_EQ(log, (Strings{"root.Start", "child.Start", "child.Update", "child.Update"}));
}

TEST_F(Lifecycle, InactiveNodeAwakesOnFirstActivationAndDisableEnableFollowActivity) {
    engine::Node* panel = nullptr;
    LoadScene("S", [&](engine::Node& root) {
        panel = &root.CreateChild("panel");
        panel->SetActive(false);
        panel->CreateChild("inner").AddComponent<Probe>("inner", log);
    });
    EXPECT_TRUE(log.empty());
    panel->SetActive(true);
    // No frame is run in this test, so these calls come straight from SetActive and there is no
    // Start in the log.
    EXPECT_EQ(log, (Strings{"inner.Awake", "inner.OnEnable"}));
    panel->SetActive(false);
    panel->SetActive(true);
    // Awake happens once in a component's life; switching the node off and on again repeats only
    // OnDisable and OnEnable.
    EXPECT_EQ(log, (Strings{"inner.Awake", "inner.OnEnable", "inner.OnDisable", "inner.OnEnable"}));
}

TEST_F(Lifecycle, DestructionHappensAtTheEndOfTheFrame) {
    engine::Node* victim = nullptr;
    auto& root = LoadScene("S", [&](engine::Node& r) {
        victim = &r.CreateChild("victim");
        victim->AddComponent<Probe>("v", log);
    });
    // The weak pointer can be tested after the node is gone, when the raw pointer must no longer
    // be used.
    engine::Weak<engine::Node> weak(victim);
    // This frame gets Start out of the way, so that the log cleared next holds nothing but the
    // destruction.
    Frames(1);
    log.clear();
    engine::Node::Destroy(victim);
    // Still there, still findable, until the frame ends.
    EXPECT_TRUE(weak);
    EXPECT_NE(root.FindChild("victim"), nullptr);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(root.FindChild("victim"), nullptr);
    EXPECT_EQ(log, (Strings{"v.OnDisable", "v.OnDestroy"}));
}

TEST_F(Lifecycle, FocusReachesAwakeComponentsAndSceneSwitchDestroysOldScene) {
    LoadScene("A", [&](engine::Node& r) { r.AddComponent<Probe>("a", log); });
    platform::InputEvent focus;
    focus.type = platform::InputEvent::Type::Focus;
    focus.flag = false;
    engine->HandleEvent(focus);
    Frames(1);
    // Only the presence of the entry is checked, as the log still holds the calls from loading the
    // scene.
    EXPECT_NE(std::find(log.begin(), log.end(), "a.Unfocus"), log.end());
    // Without focus no frame runs, so a scene switch waits for the focus to come back.
    focus.flag = true;
    engine->HandleEvent(focus);
    Frames(1);
    // Drops the entries of the focus change, leaving only those of the scene switch to compare.
    log.clear();
    engine->Scenes().Register("B", [&](engine::Node& r) { r.AddComponent<Probe>("b", log); });
    engine->Scenes().LoadScene("B");
    Frames(1);
    // The old scene is taken down completely before the new one awakes. There is no b.Start yet,
    // since this frame ends with the switch.
    EXPECT_EQ(log, (Strings{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "B");
}

TEST_F(Lifecycle, KeptNodeSurvivesSceneLoads) {
    engine::Node* keeper = nullptr;
    LoadScene("A", [&](engine::Node& r) {
        // The builder runs again on the reload, and by then the pointer is set, so the second
        // build leaves its root empty.
        if (keeper) return;  // a reload must not bring a second keeper
        keeper = &r.CreateChild("Keeper");
        keeper->AddComponent<Probe>("k", log);
    });
    engine->Scenes().DontDestroyOnLoad(*keeper);
    engine::Weak<engine::Node> weak(keeper);
    engine->Scenes().ReloadActiveScene();
    Frames(2);
    ASSERT_TRUE(weak);
    // Keeping a node takes it out of its scene's tree, so destroying the old root does not take it
    // along.
    EXPECT_EQ(weak->Parent(), nullptr);
    // One Awake and one Start with no OnDisable show that the node was carried over and not built
    // again.
    EXPECT_EQ(log, (Strings{"k.Awake", "k.OnEnable", "k.Start"}));
}
