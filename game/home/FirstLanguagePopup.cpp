#include "FirstLanguagePopup.h"

#include <string>

#include "game/language/LanguageControl.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/HomeController.h"
#include "game/widgets/JustButton.h"
#include "game/shell/LanguageData.h"
#include "game/widgets/UiFactory.h"

namespace game::home {

using language::Language;
using language::LanguageControl;
using language::ENGLISH;

using widgets::UiFactory;
namespace palette = widgets::palette;

namespace {

constexpr float ROW_WIDTH = 860.0f;
constexpr float ROW_HEIGHT = 116.0f;
constexpr float ROW_PITCH = 128.0f;
constexpr float FIRST_ROW_Y = 480.0f;
constexpr uint32_t ROW_COLOUR = 0xF1EBFF;

}  // namespace

FirstLanguagePopup& FirstLanguagePopup::Build(engine::Node& parent) {
    engine::Node& root = UiFactory::Fill(parent, "firstLangPopup");
    auto& popup = root.AddComponent<FirstLanguagePopup>();

    engine::Node& card = UiFactory::AddPopupCard(root, {960, 1440});
    popup.nCenter = &card;

    UiFactory::AddLabel(UiFactory::Child(card, "txtTitle", {620, 120}, {0, 620}), "ui_choose_language",
                        "Choose Your Language", 68, palette::MAGENTA);

    engine::Node& close = UiFactory::Child(card, "btnClose", {120, 120});
    close.SetAnchors({1, 1}, {1, 1});
    close.SetAnchoredPosition({-76, -76});
    popup.btnClose = &UiFactory::AddIconButton(close, "images/icon_close", 72, "imgClose");

    // Rows follow LANGUAGE_TXT: row i is the language i + 1, named in that language itself.
    const auto& languages = shell::LanguageData::Offered();
    const Language order[] = {Language::ENGLISH, Language::VIETNAMESE, Language::JAPANESE, Language::KOREAN,
                              Language::CHINESE, Language::FRENCH,     Language::GERMAN,   Language::ARABIC};
    for (size_t i = 0; i < languages.size(); ++i) {
        const shell::LanguageData& language = languages[i];
        const std::string index = std::to_string(i);
        engine::Node& row = UiFactory::Child(card, "listButtonItem_" + index, {ROW_WIDTH, ROW_HEIGHT},
                                             {0, FIRST_ROW_Y - ROW_PITCH * static_cast<float>(i)});
        auto& button = UiFactory::AddButton(row, "");
        button.img()->color = platform::Color::Rgb(ROW_COLOUR);
        button.img()->cornerRadius = 40;
        button.mPivotForFX = widgets::PivotForScale::Center;
        popup.listButtonItem.push_back(&button);

        auto& flag = UiFactory::AddImage(UiFactory::Child(row, "imgFlag", {120, 80}, {-340, 0}), language.spLang);
        flag.preserveAspect = true;
        flag.raycastTarget = false;

        auto& name = UiFactory::AddText(UiFactory::Child(row, "txtName", {520, 96}, {10, 0}), language.displayText, 52,
                                        palette::DEEP_PURPLE, true);
        name.alignH = platform::TextAlignH::Left;
        name.wrap = false;
        // Han characters drawn with the face of the language they belong to.
        name.script = LanguageControl::ScriptOf(language.langID);
        name.raycastTarget = false;

        engine::Node& tick = UiFactory::Child(row, "listTick_" + index, {84, 84}, {360, 0});
        auto& disc = UiFactory::AddImage(tick, "", palette::YELLOW);
        disc.cornerRadius = 42;
        disc.raycastTarget = false;
        UiFactory::AddImage(UiFactory::Child(tick, "imgCheck", {72, 72}), "images/icon_check").raycastTarget = false;
        tick.SetActive(false);
        popup.listTick.push_back(&tick);

        if (i < std::size(order)) popup.listLangOrder.push_back(order[i]);
    }

    engine::Node& change = UiFactory::Child(card, "btnChange", {560, 150}, {0, -590});
    popup.btnChange = &UiFactory::AddButton(change, "images/btn_primary", "ui_confirm", "Confirm", 56);

    root.SetActive(false);
    return popup;
}

void FirstLanguagePopup::OnEnable() {
    closing_ = false;
    if (!nCenter) return;
    nCenter->SetLocalScale({0, 0});
    engine::Engine::Get().Tweens().Scale(*nCenter, 1.0f, LEG_SECONDS);
}

void FirstLanguagePopup::Start() {
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (btnChange) btnChange->onClick.AddListener([this] { Change(); });
    RefreshSelection();
    for (size_t i = 0; i < listButtonItem.size(); ++i) {
        if (listButtonItem[i]) listButtonItem[i]->onClick.AddListener([this, i] { Select(static_cast<int>(i)); });
    }
}

void FirstLanguagePopup::Change() {
    if (closing_) return;
    LanguageControl::ChangeLanguage(currentSelected);
    Close();
}

void FirstLanguagePopup::Close() {
    if (closing_) return;
    closing_ = true;
    auto finish = [this] {
        GetNode().SetActive(false);
        if (home::HomeController::instance) home::HomeController::instance->ShowHowTo();
    };
    if (!nCenter) {
        finish();
        return;
    }
    // The tween lives on a child of this popup, so it is dropped (with its completion) if the popup goes.
    engine::Engine::Get().Tweens().Scale(*nCenter, 0.0f, LEG_SECONDS).OnComplete(finish);
}

void FirstLanguagePopup::Select(int index) {
    for (size_t i = 0; i < listTick.size(); ++i) {
        if (listTick[i]) listTick[i]->SetActive(static_cast<int>(i) == index);
    }
    currentSelected = index + 1;
}

void FirstLanguagePopup::RefreshSelection() {
    if (LanguageControl::instance) currentSelected = LanguageControl::instance->idLanguageList;
    for (size_t i = 0; i < listLangOrder.size() && i < listTick.size(); ++i) {
        if (listTick[i]) listTick[i]->SetActive(currentSelected == static_cast<int32_t>(i) + 1);
    }
}

}  // namespace game::home
