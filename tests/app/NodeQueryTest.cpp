// Where a script's tap presses: the middle of the node, and only when a finger could reach it.

#include <gtest/gtest.h>

#include "app/NodeQuery.h"
#include "support/EngineFixture.h"

namespace {

class PressPoint : public testsupport::EngineFixture {};

}  // namespace

TEST_F(PressPoint, IsTheMiddleOfTheNodeAndOnlyOnScreen) {
    struct Case {
        const char* name;
        platform::RectF world;  ///< bottom-left corner and size, y up, on the 1080 x 1920 screen
        bool onScreen;
        platform::Vec2 at;      ///< top-left screen pixels
    };
    const Case cases[] = {
        {"inside", {100, 1700, 200, 100}, true, {200, 170}},
        {"half over the right edge", {1000, 900, 200, 100}, false, {1100, 970}},
        {"half under the bottom edge", {100, -50, 200, 60}, false, {200, 1940}},
        {"over the top, middle still inside", {100, 1880, 200, 60}, true, {200, 10}},
        {"left of the screen", {-300, 900, 200, 100}, false, {-200, 970}},
        {"exactly on the far edge", {980, 900, 200, 100}, false, {1080, 970}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = nullptr;
        LoadScene(c.name, [&](engine::Node& root) {
            node = &root.CreateChild("n");
            node->SetAnchors({0, 0}, {0, 0});
            node->SetPivot({0, 0});
            node->SetAnchoredPosition({c.world.x, c.world.y});
            node->SetSizeDelta({c.world.w, c.world.h});
        });
        platform::Vec2 at;
        EXPECT_EQ(app::NodeQuery::PressPoint(*node, at), c.onScreen);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
}
