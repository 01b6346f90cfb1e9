#include "ButtonCreate.h"

#include "CreatePanel.h"
#include "game/widgets/JustButton.h"
#include "engine/ui/Image.h"
#include "game/widgets/UiFactory.h"

namespace game::home {

using widgets::UiFactory;
namespace palette = widgets::palette;

namespace {
/// Fill behind an icon, so that the icons stand out on the white card.
constexpr uint32_t ICON_BACKING = 0xEEE8FB;
}  // namespace

std::unique_ptr<engine::Node> ButtonCreate::MakeNode(CreatePanel* panel, bool isColor) {
    // The root is the layout cell; the press effect lives on btnClick inside it, because the grid
    // places its cells by their top-left corner and would undo the press pivot.
    auto root = engine::Node::Create(isColor ? "listButtonColor" : "listButtonIcon");
    root->SetSizeDelta(isColor ? platform::Vec2{96, 128} : platform::Vec2{200, 200});
    auto& choice = root->AddComponent<ButtonCreate>();
    choice.createPanel = panel;
    choice.isColorButton = isColor;

    engine::Node& click = UiFactory::Fill(*root, "btnClick");
    // The selection mark is a yellow frame: it lies under the choice, which leaves its rim free.
    engine::Node& selected = UiFactory::Fill(click, "imgSelected");
    choice.imgSelected = &UiFactory::AddImage(selected, "", palette::YELLOW);
    choice.imgSelected->cornerRadius = isColor ? 22 : 48;
    selected.SetActive(false);

    engine::Node& face = UiFactory::Fill(click, "imgButton", isColor ? 8 : 12);
    choice.imgButton = &UiFactory::AddImage(face, "", isColor ? palette::WHITE : ICON_BACKING);
    choice.imgButton->cornerRadius = isColor ? 16 : 40;
    if (!isColor) {
        engine::Node& icon = UiFactory::Child(click, "imgIcon", {200, 200});
        choice.imgIcon = &UiFactory::AddImage(icon, "");
        choice.imgIcon->raycastTarget = false;
    }

    auto& button = click.AddComponent<widgets::JustButton>();
    button.targetGraphic = choice.imgButton;
    button.mPivotForFX = widgets::PivotForScale::Center;
    choice.btnClick = &button;

    root->SetActive(false);
    return root;
}

void ButtonCreate::Awake() {
    if (btnClick) btnClick->onClick.AddListener([this] { ChangeCard(); });
}

void ButtonCreate::SetInfo(int index, const std::string& spFill, bool isColor) {
    buttonIndex = index;
    isColorButton = isColor;
    if (isColor) {
        if (imgButton) imgButton->SetSprite(spFill);
    } else if (imgIcon) {
        imgIcon->SetSprite(spFill);
        imgIcon->SetNativeSize();
    }
    const int current = !createPanel ? -1
                        : isColor    ? createPanel->currentCardColorIndex
                                     : createPanel->currentCardIconIndex;
    SetSelected(index == current);
}

void ButtonCreate::SetSelected(bool selected) {
    if (imgSelected) imgSelected->GetNode().SetActive(selected);
    // Switched off rather than made inactive: a chosen button keeps its colours, it only stops
    // taking taps.
    if (btnClick) btnClick->SetEnabled(!selected);
}

void ButtonCreate::ChangeCard() {
    if (!createPanel) return;
    if (isColorButton) {
        createPanel->currentCardColorIndex = buttonIndex;
    } else {
        createPanel->currentCardIconIndex = buttonIndex;
    }
    createPanel->SetCardPreview();
}

}  // namespace game::home
