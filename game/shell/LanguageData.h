#pragma once
// One interface language as the language lists offer it: its id, its name written in that language,
// and its flag.

#include <cstdint>
#include <string>
#include <vector>

#include "game/content/LanguageTypes.h"

namespace game::shell {

struct LanguageData {
    /// The LANGUAGE_TXT value stored under the "language" setting.
    int32_t langID = language::ENGLISH;
    /// The language's own name, shown as is in every interface language.
    std::string displayText;
    /// Resource name of the flag image.
    std::string spLang;

    /// The eight interface languages in LANGUAGE_TXT order (entry i has langID i + 1).
    static const std::vector<LanguageData>& Offered() {
        static const std::vector<LanguageData> offered = {
            {language::ENGLISH, "English", "images/flag_en"},
            {language::VIETNAMESE, "Tiếng Việt", "images/flag_vi"},
            {language::JAPANESE, "日本語", "images/flag_ja"},
            {language::KOREAN, "한국어", "images/flag_ko"},
            {language::CHINESE, "中文", "images/flag_zh"},
            {language::FRENCH, "Français", "images/flag_fr"},
            {language::GERMAN, "Deutsch", "images/flag_de"},
            {language::ARABIC, "العربية", "images/flag_ar"},
        };
        return offered;
    }
};

}  // namespace game::shell
