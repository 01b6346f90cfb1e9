#pragma once
// The settings popup of the home screen: the interface language as a drop-down list with the chosen
// language's flag, and buttons to the how-to pages, the rating prompt, the terms of service and
// the privacy policy.

#include <string>
#include <vector>

#include "game/shell/LanguageData.h"
#include "engine/Instance.h"
#include "game/services/ConfigIdsAds.h"

namespace engine::ui {
class Dropdown;
class Image;
}  // namespace engine::ui
namespace game::widgets {
class JustButton;
}

namespace game::home {

class PopupSetting : public engine::Instance<PopupSetting, engine::InstanceRule::NewestReplaces> {
public:
    static constexpr float LEG_SECONDS = 0.25f;
    static constexpr const char* TERMS_PATH = services::ConfigIdsAds::TERMS_PATH;
    static constexpr const char* PRIVACY_PATH = services::ConfigIdsAds::PRIVACY_PATH;


    /// Builds the hidden popup "popupSetting" under parent; the home screen shows it.
    static PopupSetting& Build(engine::Node& parent);

    widgets::JustButton* btnHowto = nullptr;
    widgets::JustButton* btnRate = nullptr;
    widgets::JustButton* btnTerm = nullptr;
    widgets::JustButton* btnPolicy = nullptr;
    widgets::JustButton* btnClose = nullptr;
    /// Root of the content, grown when shown and shrunk away on closing.
    engine::Node* nCenter = nullptr;
    /// The languages offered, in display order.
    std::vector<shell::LanguageData> listLangData;
    engine::ui::Dropdown* dropLang = nullptr;
    /// Flag of the current language.
    engine::ui::Image* imgLang = nullptr;
    /// The list whose choice is to be applied; unset until a choice is made.
    engine::ui::Dropdown* tempDrop = nullptr;

    /// The address of a page on the maker's web site ("https://<site><path>"), or "" (logged) when
    /// the configured site is not a plain https origin.
    static std::string SiteAddress(const std::string& path);

    /// Fills the language list and marks the current language (no change is applied).
    void SetInfo();
    /// One option per entry of listLangData, in order.
    void SetLanguageList();
    /// Shows the current language's flag.
    void RefreshLanguage();
    /// Remembers drop and applies its choice.
    void LangChange(engine::ui::Dropdown* drop);
    /// Applies the remembered list's choice: stores the language and relabels the interface.
    void PostChangeLang();
    /// Opens the how-to pages and hides the popup at once.
    void ShowHowTo();
    /// Opens the rating prompt and hides the popup at once.
    void ShowRate();
    void ShowTerm();
    void ShowPolicy();
    /// Shrinks the content, then shows the home interface and hides the popup.
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    const shell::LanguageData* FindByLangId(int32_t langID) const;
    static void OpenSitePage(const std::string& path);

    bool closing_ = false;
};

}  // namespace game::home
