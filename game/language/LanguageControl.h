#pragma once
// The current interface language, lookups in the localisation table, and the registry of labels
// that redraw when the language changes.

#include <string>
#include <vector>

#include "game/content/LocalizeLanguage.h"
#include "engine/Instance.h"
#include "engine/Weak.h"
#include "platform/IDevice.h"
#include "platform/IRenderer.h"

namespace game::language {

class LocalizedLabel;

class LanguageControl : public engine::Instance<LanguageControl, engine::InstanceRule::NewestTakesOver> {
public:
    static constexpr const char* LANGUAGE_KEY = "language";


    LocalizeLanguage* infoLanguage = &LocalizeLanguage::Shared();
    std::vector<engine::Weak<LocalizedLabel>> listLabel;
    /// The current LANGUAGE_TXT value; -1 until set up.
    int32_t idLanguageList = -1;

    /// The interface language a device language maps to on a first start.
    static int32_t MapDeviceLanguage(platform::DeviceLanguage language);

    std::string GetStringByKey(const std::string& id) const;
    /// An English source text (deck word, description, fact, fixed phrase) in the interface language:
    /// its row's key by English text, then the key's text; "" when either step finds nothing.
    static std::string Localise(const std::string& english);
    /// Applies a changed "language" setting: redraws every registered label, last first.
    void RefreshInfoLanguage();
    void AddListLabel(LocalizedLabel* item);
    void RemoveListLabel(LocalizedLabel* item);
    /// The language switch of the picker and the settings: store the value, then refresh.
    static void ChangeLanguage(int32_t languageTxt);
    /// True while the interface language is written right to left (Arabic).
    static bool IsRightToLeft();
    /// The font face texts should prefer in an interface language (the right Han glyphs for Chinese,
    /// Japanese and Korean).
    static platform::FontScript ScriptOf(int32_t languageTxt);

protected:
    void Awake() override;

private:
    /// Texts without a script of their own follow the interface language.
    void ApplyScript() const;
};

}  // namespace game::language
