// The reference-resolution scaler on a scene root.

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using namespace uitest;
using engine::ui::CanvasScaler;

// Loads a scene whose root carries a scaler and checks that the root fills the screen at the
// expected scale. Build sets up the root and a button-sized node pinned to its top-right corner,
// and ExpectCovers compares both with the screen size. The renderer has to be resized before Build
// when the first scale should fit that size; later changes are picked up by running a frame.
class CanvasScalerFit : public UiFixture {
protected:
    CanvasScaler* Build(Vec2 reference, float match) {
        CanvasScaler* scaler = nullptr;
        LoadScene("s", [&](Node& root) {
            // Configured inside the callback, because the scale is already worked out when the
            // scene goes live.
            scaler = &root.AddComponent<CanvasScaler>();
            scaler->referenceResolution = reference;
            scaler->matchWidthOrHeight = match;
            Node& corner = root.CreateChild("btnClose");
            corner.SetAnchors({1, 1}, {1, 1});
            corner.SetPivot({1, 1});
            corner.SetSizeDelta({100, 100});
        });
        return scaler;
    }
    static void ExpectCovers(const Node& root, float width, float height, float scale) {
        const RectF world = root.WorldRect();
        EXPECT_NEAR(world.x, 0, 0.01);
        EXPECT_NEAR(world.y, 0, 0.01);
        EXPECT_NEAR(world.w, width, 0.01);
        EXPECT_NEAR(world.h, height, 0.01);
        EXPECT_NEAR(root.WorldScale().x, scale, 1e-4);
        // Size is in layout units and WorldRect in screen units. At scale 1.25 a 1080 wide screen
        // leaves a layout only 864 units wide.
        EXPECT_NEAR(root.Size().x * scale, width, 0.01);
        // A node pinned to the top-right corner of the layout sits in the screen's corner.
        const RectF corner = root.FindChild("btnClose")->WorldRect();
        EXPECT_NEAR(corner.x + corner.w, width, 0.01);
        EXPECT_NEAR(corner.y + corner.h, height, 0.01);
        EXPECT_NEAR(corner.w, 100 * scale, 0.01);
    }
};

TEST_F(CanvasScalerFit, ScalesByWidthHeightOrTheirLogarithmicBlend) {
    struct Case {
        const char* name;
        int width, height;
        Vec2 reference;
        // 0 follows the width ratio, 1 the height ratio, and values between blend the logarithms
        // of the two. Half way between 1920 / 1080 and 1080 / 1920 that gives 1, where a plain
        // average of the ratios would give about 1.17.
        float match;
        float expectedScale;
    };
    const Case cases[] = {
        {"portrait, match width", 720, 1280, {1080, 1920}, 0, 720.0f / 1080},
        {"tall portrait, match width", 1080, 2400, {1080, 1920}, 0, 1.0f},
        {"tall portrait, match height", 1080, 2400, {1080, 1920}, 1, 2400.0f / 1920},
        {"landscape, match width", 2400, 1080, {1920, 1080}, 0, 2400.0f / 1920},
        {"landscape, match height", 2400, 1080, {1920, 1080}, 1, 1.0f},
        // log2(1920 / 1080) and log2(1080 / 1920) cancel out half way.
        {"landscape on a portrait layout, half way", 1920, 1080, {1080, 1920}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.Resize(c.width, c.height);
        CanvasScaler* scaler = Build(c.reference, c.match);
        // Already applied when the scene went live, before any layout pass.
        ExpectCovers(scaler->GetNode(), static_cast<float>(c.width), static_cast<float>(c.height), c.expectedScale);
        // Asked through a child, so the factor must be found from a node that has no scaler of its
        // own.
        EXPECT_NEAR(CanvasScaler::ScaleFactor(*scaler->GetNode().FindChild("btnClose")), c.expectedScale, 1e-4);
    }
}

TEST_F(CanvasScalerFit, FollowsAScreenTurnAndAChangedReference) {
    CanvasScaler* scaler = Build({1080, 1920}, 0);
    ExpectCovers(scaler->GetNode(), 1080, 1920, 1.0f);
    renderer.Resize(1920, 1080);  // turned to landscape
    scaler->referenceResolution = {1920, 1080};
    // The new screen size and the new reference take effect together in this one frame.
    Frames(1);
    ExpectCovers(scaler->GetNode(), 1920, 1080, 1.0f);
    scaler->referenceResolution = {1080, 1920};
    Frames(1);
    // Match is still 0, so only the width counts: 1920 / 1080 is about 1.78, which leaves the
    // layout about 607 units high.
    ExpectCovers(scaler->GetNode(), 1920, 1080, 1920.0f / 1080);
}

}  // namespace
