/*
 * Keeps the interface language number, finds texts for it and redraws registered labels when it
 * changes. Awake loads the saved number or derives one from the device, and ChangeLanguage writes
 * a new one to the settings before RefreshInfoLanguage reads it back. Both paths end in
 * ApplyScript, so the default font script follows the language.
 */
#include "LanguageControl.h"

#include <algorithm>

#include "LocalizedLabel.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"

namespace game::language {


namespace {
// Null when the engine does not exist or has no settings, so each caller checks the result.
engine::SettingsStore* Store() { return engine::Engine::Exists() ? engine::Engine::Get().Settings() : nullptr; }
}  // namespace

int32_t LanguageControl::MapDeviceLanguage(platform::DeviceLanguage language) {
    using D = platform::DeviceLanguage;
    switch (language) {
        case D::Arabic: return ARABIC;
        case D::Chinese: return CHINESE;
        case D::French: return FRENCH;
        case D::German: return GERMAN;
        case D::Japanese: return JAPANESE;
        case D::Korean: return KOREAN;
        case D::Vietnamese: return VIETNAMESE;
        default: return ENGLISH;  // simplified and traditional Chinese, Hindi and the rest included
    }
}

void LanguageControl::Awake() {
    engine::SettingsStore* store = Store();
    // -1 stands for no saved language; any negative value leads to the device language below.
    idLanguageList = store ? store->GetInt(LANGUAGE_KEY, -1) : -1;
    if (idLanguageList < 0) {
        platform::IDevice* device = engine::Engine::Exists() ? engine::Engine::Get().Services().device : nullptr;
        idLanguageList = MapDeviceLanguage(device ? device->Language() : platform::DeviceLanguage::English);
        // Once saved, the language no longer follows a later change of the device language.
        if (store) store->SetInt(LANGUAGE_KEY, idLanguageList);
    }
    ApplyScript();
}

platform::FontScript LanguageControl::ScriptOf(int32_t languageTxt) {
    switch (languageTxt) {
        case JAPANESE: return platform::FontScript::Japanese;
        case KOREAN: return platform::FontScript::Korean;
        case CHINESE: return platform::FontScript::ChineseSimplified;
        case ARABIC: return platform::FontScript::Arabic;
        default: return platform::FontScript::Auto;
    }
}

// False as well while no instance exists.
bool LanguageControl::IsRightToLeft() { return instance && instance->idLanguageList == ARABIC; }

void LanguageControl::ApplyScript() const { engine::ui::Text::SetDefaultScript(ScriptOf(idLanguageList)); }

std::string LanguageControl::GetStringByKey(const std::string& id) const {
    return infoLanguage ? infoLanguage->GetStringByKey(idLanguageList, id) : "";
}

std::string LanguageControl::Localise(const std::string& english) {
    // Gives "" when there is no instance, so it can be called before the language is set up.
    return instance ? instance->GetStringByKey(content::DataUseInGame::GetIDWord(english)) : "";
}

void LanguageControl::RefreshInfoLanguage() {
    engine::SettingsStore* store = Store();
    const int32_t stored = store ? store->GetInt(LANGUAGE_KEY, 1) : 1;
    // Choosing the current language again redraws nothing.
    if (stored == idLanguageList) return;
    idLanguageList = stored;
    ApplyScript();
    // Going from the last entry down keeps the remaining indices valid when a dead entry is
    // erased.
    for (size_t i = listLabel.size(); i-- > 0;) {
        if (LocalizedLabel* label = listLabel[i].Get()) {
            // The new number and script are already set, so the label fetches the new text.
            label->SetText();
        } else {
            listLabel.erase(listLabel.begin() + static_cast<long>(i));
        }
    }
}

void LanguageControl::AddListLabel(LocalizedLabel* item) { listLabel.emplace_back(item); }

void LanguageControl::RemoveListLabel(LocalizedLabel* item) {
    auto it = std::find_if(listLabel.begin(), listLabel.end(),
                           [item](const engine::Weak<LocalizedLabel>& w) { return w.Is(item); });
    // Drops one entry, the first that refers to item; an unregistered label changes nothing.
    if (it != listLabel.end()) listLabel.erase(it);
}

void LanguageControl::ChangeLanguage(int32_t languageTxt) {
    if (engine::SettingsStore* store = Store()) {
        store->SetInt(LANGUAGE_KEY, languageTxt);
        store->RequestFlush();  // the player's choice must survive a crash later in the session
    }
    // Must follow the write, because the refresh takes the new language from the settings and not
    // from an argument.
    if (instance) instance->RefreshInfoLanguage();
}

}  // namespace game::language
