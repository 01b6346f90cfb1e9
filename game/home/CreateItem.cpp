#include "CreateItem.h"

#include "CreatePanel.h"
#include "game/widgets/JustButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/widgets/UiFactory.h"

namespace game::home {

using widgets::UiFactory;
namespace palette = widgets::palette;

std::unique_ptr<engine::Node> CreateItem::MakeNode(CreatePanel* panel) {
    auto row = engine::Node::Create("listCreateItem");
    row->SetSizeDelta({840, 112});
    UiFactory::AddImage(*row, "", palette::WHITE).cornerRadius = 36;
    auto& item = row->AddComponent<CreateItem>();
    item.panel = panel;

    engine::Node& word = UiFactory::Child(*row, "txtWord", {680, 96});
    word.SetAnchors({0, 0.5f}, {0, 0.5f});
    word.SetPivot({0, 0.5f});
    word.SetAnchoredPosition({36, 0});
    item.txtWord = &UiFactory::AddText(word, "", 48, palette::DEEP_PURPLE, true);
    item.txtWord->alignH = platform::TextAlignH::Left;

    engine::Node& remove = UiFactory::Child(*row, "btnRemove", {96, 96});
    remove.SetAnchors({1, 0.5f}, {1, 0.5f});
    remove.SetAnchoredPosition({-64, 0});
    item.btnRemove = &UiFactory::AddIconButton(remove, "images/icon_close", 56, "imgRemove");

    row->SetActive(false);
    return row;
}

void CreateItem::Awake() {
    if (btnRemove) btnRemove->onClick.AddListener([this] { Remove(); });
}

void CreateItem::SetInfo(const std::string& text) {
    currentText = text;
    if (txtWord) txtWord->text = text;
}

void CreateItem::Remove() {
    if (panel) panel->RemoveWord(this);
}

}  // namespace game::home
