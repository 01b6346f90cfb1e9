/*
 * Builds the settings card and runs it: the growing and shrinking, the language choice, and the
 * ways out to the how-to pages, the rating prompt and two web pages. Build fills the public
 * fields, Awake hooks the buttons and the list to the methods, and SetInfo turns listLangData into
 * options, which Build leaves empty. A choice travels through tempDrop: PostChangeLang finds the
 * language by its shown text and hands its langID to LanguageControl, then RefreshLanguage redraws
 * the flag from the language in force.
 */
#include "PopupSetting.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "game/widgets/UiFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/HomeController.h"
#include "game/widgets/JustButton.h"
#include "game/language/LanguageControl.h"


namespace game::home {

using shell::LanguageData;
using language::LanguageControl;

using widgets::UiFactory;
namespace palette = widgets::palette;


namespace {

constexpr uint32_t FIELD_COLOUR = 0xF1EBFF;
/// The flag slot: a flag keeps its own size unless it is larger than this.
constexpr platform::Vec2 FLAG_MAX_SIZE{160.0f, 110.0f};
constexpr platform::Vec2 WIDE_BUTTON_SIZE{700.0f, 140.0f};

// May be null, so SetInfo and RefreshLanguage test the result before they read idLanguageList.
language::LanguageControl* Languages() { return language::LanguageControl::instance; }

}  // namespace

PopupSetting& PopupSetting::Build(engine::Node& parent) {
    engine::Node& root = UiFactory::Fill(parent, "popupSetting");
    auto& popup = root.AddComponent<PopupSetting>();
    popup.listLangData = LanguageData::Offered();

    engine::Node& card = UiFactory::AddPopupCard(root, {920, 1220});
    popup.nCenter = &card;

    UiFactory::AddLabel(UiFactory::Child(card, "txtTitle", {640, 130}, {0, 515}), "ui_settings", "Settings", 76,
                        palette::MAGENTA);

    engine::Node& close = UiFactory::Child(card, "btnClose", {120, 120});
    close.SetAnchors({1, 1}, {1, 1});
    close.SetAnchoredPosition({-84, -84});
    popup.btnClose = &UiFactory::AddIconButton(close, "images/icon_close", 72, "imgClose");

    UiFactory::AddLabel(UiFactory::Child(card, "txtLanguage", {760, 80}, {0, 380}), "ui_language", "Language", 50,
                        palette::DEEP_PURPLE);

    engine::Node& flag = UiFactory::Child(card, "imgLang", FLAG_MAX_SIZE, {-270, 258});
    popup.imgLang = &UiFactory::AddImage(flag, "");
    popup.imgLang->preserveAspect = true;
    popup.imgLang->raycastTarget = false;

    engine::Node& drop = UiFactory::Child(card, "dropLang", {480, 130}, {90, 258});
    auto& field = UiFactory::AddImage(drop, "", FIELD_COLOUR);
    field.cornerRadius = 36;
    auto& dropdown = drop.AddComponent<engine::ui::Dropdown>();
    dropdown.targetGraphic = &field;
    engine::Node& caption = UiFactory::Fill(drop, "txtLang");
    caption.Stretch(36, 10, 36, 10);
    dropdown.captionText = &UiFactory::AddText(caption, "", 50, palette::DEEP_PURPLE, true);
    dropdown.captionText->raycastTarget = false;
    dropdown.itemHeight = 110;
    dropdown.itemFontSize = 48;
    dropdown.selectedItemColor = platform::Color::Rgb(FIELD_COLOUR);
    dropdown.itemTextColor = platform::Color::Rgb(palette::DEEP_PURPLE);
    popup.dropLang = &dropdown;

    // One row of the button table. field is the address of the popup member that receives the
    // created button, so the loop below can fill all four without naming them.
    struct ButtonLayout {
        const char* name;
        const char* key;
        const char* english;
        bool primary;
        widgets::JustButton** field;
    };
    const ButtonLayout buttons[] = {
        {"btnHowto", "ui_how_to_play", "How to Play", true, &popup.btnHowto},
        {"btnRate", "ui_rate_us", "Rate Us", true, &popup.btnRate},
        {"btnTerm", "ui_terms_of_service", "Terms of Service", false, &popup.btnTerm},
        {"btnPolicy", "ui_privacy_policy", "Privacy Policy", false, &popup.btnPolicy},
    };
    // Positions run down the card in steps of 165: 75, -90, -255, -420. With buttons 140 high this
    // leaves 25 units between neighbours.
    float y = 75.0f;
    for (const ButtonLayout& entry : buttons) {
        engine::Node& node = UiFactory::Child(card, entry.name, WIDE_BUTTON_SIZE, {0, y});
        *entry.field = entry.primary
                          ? &UiFactory::AddButton(node, "images/btn_primary", entry.key, entry.english, 52)
                          : &UiFactory::AddButton(node, "images/btn_secondary", entry.key, entry.english, 48,
                                                  palette::WHITE);
        y -= 165.0f;
    }

    root.SetActive(false);
    return popup;
}

void PopupSetting::Awake() {
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (btnHowto) btnHowto->onClick.AddListener([this] { ShowHowTo(); });
    if (btnRate) btnRate->onClick.AddListener([this] { ShowRate(); });
    if (btnTerm) btnTerm->onClick.AddListener([this] { ShowTerm(); });
    if (btnPolicy) btnPolicy->onClick.AddListener([this] { ShowPolicy(); });
    // The index passed in is ignored, since PostChangeLang reads the value from tempDrop itself.
    // tempDrop must be set first, or the choice would be dropped or taken from another list.
    if (dropLang) {
        dropLang->onValueChanged.AddListener([this](int) {
            tempDrop = dropLang;
            PostChangeLang();
        });
    }
}

void PopupSetting::OnEnable() {
    // Close leaves this true, so without the reset a popup shown a second time could not be closed
    // again.
    closing_ = false;
    if (!nCenter) return;
    nCenter->SetLocalScale({0, 0});
    engine::Engine::Get().Tweens().Scale(*nCenter, 1.0f, LEG_SECONDS);
}

// Returns the first entry with this id, or null. The pointer leads into listLangData and is good
// only until that vector changes.
const LanguageData* PopupSetting::FindByLangId(int32_t langID) const {
    for (const LanguageData& data : listLangData) {
        if (data.langID == langID) return &data;
    }
    return nullptr;
}

void PopupSetting::SetInfo() {
    SetLanguageList();
    if (dropLang && Languages()) {
        if (const LanguageData* current = FindByLangId(Languages()->idLanguageList)) {
            for (size_t i = 0; i < dropLang->options.size(); ++i) {
                // Options carry no langID, so the current language is found by its displayText; if
                // two entries shared a text, the first would be marked for both.
                if (dropLang->options[i].text != current->displayText) continue;
                // Marking the language in force is not a choice: nothing is stored or relabelled.
                dropLang->SetValueWithoutNotify(static_cast<int>(i));
                break;
            }
        }
    }
    // Outside the checks above, so the flag is refreshed even when there is no list to mark.
    RefreshLanguage();
}

void PopupSetting::SetLanguageList() {
    if (!dropLang) return;
    dropLang->ClearOptions();
    std::vector<engine::ui::Dropdown::OptionData> options;
    options.reserve(listLangData.size());
    for (const LanguageData& data : listLangData) options.push_back({data.displayText, data.spLang});
    dropLang->AddOptions(options);
}

void PopupSetting::RefreshLanguage() {
    if (!imgLang || !Languages()) return;
    const LanguageData* current = FindByLangId(Languages()->idLanguageList);
    if (!current) return;
    imgLang->SetSprite(current->spLang);
    imgLang->SetNativeSize();
    // The flag's own size, brought down into its slot when the picture is larger.
    engine::Node& node = imgLang->GetNode();
    const platform::Vec2 size = node.Size();
    if (size.x > FLAG_MAX_SIZE.x || size.y > FLAG_MAX_SIZE.y) {
        // The smaller ratio keeps the proportions and fits both sides: a 320 by 200 flag gives
        // min(0.5, 0.55) = 0.5 and becomes 160 by 100. Smaller flags are not enlarged.
        const float fit = std::min(FLAG_MAX_SIZE.x / size.x, FLAG_MAX_SIZE.y / size.y);
        node.SetSize({size.x * fit, size.y * fit});
    }
}

void PopupSetting::LangChange(engine::ui::Dropdown* drop) {
    tempDrop = drop;
    PostChangeLang();
}

// Also called by NetworkController after a successful test, when the player may not have used the
// list yet; a null tempDrop then makes it do nothing. Once a list is remembered, such a call
// applies its choice again.
void PopupSetting::PostChangeLang() {
    if (!tempDrop) return;
    const int chosen = tempDrop->Value();
    // Covers an empty list and a negative value, either of which would index outside options.
    if (chosen < 0 || chosen >= static_cast<int>(tempDrop->options.size())) return;
    const std::string& text = tempDrop->options[static_cast<size_t>(chosen)].text;
    for (const LanguageData& data : listLangData) {
        if (data.displayText != text) continue;
        // RefreshLanguage reads the language in force, so it must come after the change.
        language::LanguageControl::ChangeLanguage(data.langID);
        RefreshLanguage();
        return;
    }
}

void PopupSetting::ShowHowTo() {
    if (home::HomeController::instance) home::HomeController::instance->ShowHowTo();
    GetNode().SetActive(false);
}

void PopupSetting::ShowRate() {
    if (home::HomeController::instance) home::HomeController::instance->ShowRate();
    GetNode().SetActive(false);
}

std::string PopupSetting::SiteAddress(const std::string& path) { return services::ConfigIdsAds::MakerSitePage(path); }

void PopupSetting::OpenSitePage(const std::string& path) {
    const std::string address = SiteAddress(path);
    if (address.empty()) return;
    platform::IDevice* device = engine::Engine::Get().Services().device;
    if (!device || !device->OpenUrl(address)) engine::Log::Error("Could not open " + address);
}

void PopupSetting::ShowTerm() { OpenSitePage(TERMS_PATH); }

void PopupSetting::ShowPolicy() { OpenSitePage(PRIVACY_PATH); }

void PopupSetting::Close() {
    // A second tap while the content shrinks would start another tween and could run finish twice.
    if (closing_) return;
    closing_ = true;
    auto finish = [this] {
        if (home::HomeController::instance) home::HomeController::instance->ShowSetting(false);
        GetNode().SetActive(false);
    };
    // With no content to shrink there is no tween to wait for, so the end step runs at once.
    if (!nCenter) {
        finish();
        return;
    }
    // The tween lives on a child of this popup, so it is dropped (with its completion) if the popup goes.
    engine::Engine::Get().Tweens().Scale(*nCenter, 0.0f, LEG_SECONDS).OnComplete(finish);
}

}  // namespace game::home
