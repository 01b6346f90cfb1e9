/*
 * Checks how each InstanceRule settles a second component of a class that keeps one static
 * instance pointer. A small class template gives every rule its own pointer, and a table row says
 * who should hold it, whose node should go and whether the second one awakes. The shared check
 * adds two components, runs a frame so that pending destruction happens, then destroys the holder
 * to see the pointer cleared. A last test resets the pointers of several classes at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Instance.h"
#include "support/EngineFixture.h"

using engine::InstanceRule;

namespace {

// One class per rule; each records whether its own Awake ran and saw itself as the instance.
template <InstanceRule Rule>
struct Single : engine::Instance<Single<Rule>, Rule> {
    static constexpr const char* INSTANCE_NAME = "Single";
    bool awokeAsInstance = false;
    bool awoke = false;
    void Awake() override {
        awoke = true;
        // This passes only if the pointer is set before Awake is called, so code in an Awake can
        // already rely on it.
        awokeAsInstance = Single::instance == this;
    }
};

// The table rows fill these fields by position, so a new or moved field means changing every row.
struct Case {
    const char* name;
    // Which of the two keeps the pointer, and whose node is gone after the frame.
    bool secondIsInstance;
    bool firstNodeGone;
    bool secondNodeGone;
    // False when the second component is turned away before its own Awake runs.
    bool secondAwakes;
};

class Instances : public testsupport::EngineFixture {
protected:
    template <InstanceRule Rule>
    void Check(engine::Node& root, const Case& c) {
        using S = Single<Rule>;
        engine::Node& box = root.CreateChild(c.name);
        // The scene is already live, so Awake runs inside AddComponent and its flags can be read
        // at once.
        S& first = box.CreateChild("first").AddComponent<S>();
        EXPECT_TRUE(first.awokeAsInstance) << c.name;
        S& second = box.CreateChild("second").AddComponent<S>();
        // The pointer is settled as soon as the second component is added, while a losing node
        // goes only at the end of the frame.
        EXPECT_EQ(S::instance, c.secondIsInstance ? &second : &first) << c.name;
        EXPECT_EQ(second.awoke, c.secondAwakes) << c.name;
        // From here on either reference may point to a destroyed component, so the checks below go
        // by node name and by the static pointer.
        Frames(1);
        EXPECT_EQ(box.FindChild("first") == nullptr, c.firstNodeGone) << c.name;
        EXPECT_EQ(box.FindChild("second") == nullptr, c.secondNodeGone) << c.name;
        // Destroying the one that holds the pointer clears it; the other never takes it back.
        ASSERT_NE(S::instance, nullptr) << c.name;
        engine::Node::Destroy(&S::instance->GetNode());
        Frames(1);
        EXPECT_EQ(S::instance, nullptr) << c.name;
    }
};

}  // namespace

TEST_F(Instances, EachRuleDecidesWhoKeepsThePointerAndWhoseNodeGoes) {
    engine::Node& root = LoadScene("S", [](engine::Node&) {});
    // With this rule the first node is destroyed while the second holds the pointer. The check
    // that the pointer is still set after the frame shows that the loser's destruction does not
    // clear it.
    Check<InstanceRule::NewestReplaces>(root, {"newest replaces", true, true, false, true});
    Check<InstanceRule::NewestTakesOver>(root, {"newest takes over", true, false, false, true});
    Check<InstanceRule::FirstStays>(root, {"first stays", false, false, true, false});
    Check<InstanceRule::ExactlyOne>(root, {"exactly one", true, false, false, true});
}

TEST_F(Instances, OneCallClearsEveryClassPointer) {
    engine::Node& root = LoadScene("S", [](engine::Node&) {});
    root.CreateChild("a").AddComponent<Single<InstanceRule::NewestReplaces>>();
    root.CreateChild("b").AddComponent<Single<InstanceRule::FirstStays>>();
    ASSERT_NE(Single<InstanceRule::NewestReplaces>::instance, nullptr);
    ASSERT_NE(Single<InstanceRule::FirstStays>::instance, nullptr);
    // No node is destroyed here, so it is this call alone that clears the pointers.
    engine::ResetInstances();
    EXPECT_EQ(Single<InstanceRule::NewestReplaces>::instance, nullptr);
    EXPECT_EQ(Single<InstanceRule::FirstStays>::instance, nullptr);
}
