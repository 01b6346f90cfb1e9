// What an Image draws for its sprite settings.

#include <optional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace uitest;
using engine::ui::Image;

// Places one image on a 1080 x 1920 screen, changes its settings while the scene is live and
// inspects the calls that reach the renderer. Build makes the scene and returns the image, which
// the scene owns. Some tests render and read the call list directly, others go through Drawn or
// only look at the node's size.
class ImageDrawing : public UiFixture {
protected:
    Image* Build() {
        Image* image = nullptr;
        LoadScene("s", [&](Node& root) { image = &Place(root.CreateChild("imgCover"), 100, 100, 200, 200).AddComponent<Image>(); });
        return image;
    }
};

TEST_F(ImageDrawing, DrawsARectangleTheTextureOrNothingForAMissingOne) {
    Image* image = Build();
    struct Case {
        std::string sprite;
        bool preserveAspect;
        // Empty when nothing at all may be drawn.
        std::optional<Kind> expectedKind;
        RectF expectedRect;
    };
    // The node covers screen (100, 1620) to (300, 1820); test textures are 64 x 32.
    const Case cases[] = {
        {"", false, Kind::Rect, {100, 1620, 200, 200}},
        {"images/cover_animals", false, Kind::Texture, {100, 1620, 200, 200}},
        {"missing", false, std::nullopt, {}},
        {"images/cover_food", true, Kind::Texture, {100, 1670, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        image->SetSprite(c.sprite);
        // One image serves all cases, so both settings are written each time and nothing carries
        // over from the case before.
        image->preserveAspect = c.preserveAspect;
        engine->Render();
        // Has to leave the loop body here, since the checks below dereference the optional.
        if (!c.expectedKind) {
            EXPECT_TRUE(renderer.calls.empty());
            continue;
        }
        ASSERT_EQ(renderer.calls.size(), 1u);
        EXPECT_EQ(renderer.calls[0].kind, *c.expectedKind);
        // With the aspect kept, a 64 x 32 texture in a 200 x 200 node shrinks to 200 x 100 and is
        // centred, so its top moves from 1620 to 1670.
        EXPECT_EQ(renderer.calls[0].rect, c.expectedRect);
    }
}

TEST_F(ImageDrawing, NativeSizeIsTheTextureSizeAndAMissingTextureLeavesTheSize) {
    Image* image = Build();
    image->SetSprite("missing");
    image->SetNativeSize();
    EXPECT_EQ(image->GetNode().Size(), (Vec2{200, 200}));
    image->SetSprite("images/flag_en");
    image->SetNativeSize();
    EXPECT_EQ(image->GetNode().Size(), (Vec2{64, 32}));
}

TEST_F(ImageDrawing, ColourGreyscaleAndGroupAlphaReachTheRenderer) {
    Image* image = Build();
    // Set on the parent, so the alpha has to pass down to the image and multiply with its own: 0.8
    // * 0.5 = 0.4.
    image->GetNode().Parent()->AddComponent<engine::ui::CanvasGroup>().alpha = 0.5f;
    image->SetSprite("images/cover_animals");
    image->greyscale = true;
    image->color = {1, 0, 0, 0.8f};
    const auto textures = Drawn(Kind::Texture);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_TRUE(textures[0].greyscale);
    EXPECT_EQ(textures[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(textures[0].color.a, 0.4f);
}

}  // namespace
