/*
 * Converts device languages to and from their names, and maps locales onto them. Parsing and
 * naming share the NAMES table, so a name from one is accepted by the other; locales use their own
 * code table, with Chinese decided first by script or region. Text is lower-cased before
 * comparison, so case doesn't matter.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "IDevice.h"

namespace platform {
namespace {

struct NamedLanguage {
    DeviceLanguage value;
    const char* name;
};

// Keep the array's size equal to its entries: a spare slot would hold a null name, which Lower
// cannot take.
constexpr std::array<NamedLanguage, 14> NAMES{{
    {DeviceLanguage::English, "English"},
    {DeviceLanguage::Arabic, "Arabic"},
    {DeviceLanguage::Chinese, "Chinese"},
    {DeviceLanguage::ChineseSimplified, "ChineseSimplified"},
    {DeviceLanguage::ChineseTraditional, "ChineseTraditional"},
    {DeviceLanguage::French, "French"},
    {DeviceLanguage::German, "German"},
    {DeviceLanguage::Japanese, "Japanese"},
    {DeviceLanguage::Korean, "Korean"},
    {DeviceLanguage::Vietnamese, "Vietnamese"},
    {DeviceLanguage::Hindi, "Hindi"},
    {DeviceLanguage::Portuguese, "Portuguese"},
    {DeviceLanguage::Spanish, "Spanish"},
    {DeviceLanguage::Unknown, "Unknown"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

// On failure out is left untouched. "Unknown" is itself a listed name, so parsing it succeeds.
bool ParseDeviceLanguage(const std::string& name, DeviceLanguage& out) {
    const std::string wanted = Lower(name);
    for (const auto& entry : NAMES) {
        if (Lower(entry.name) == wanted) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

const char* DeviceLanguageName(DeviceLanguage language) {
    for (const auto& entry : NAMES) {
        if (entry.value == language) return entry.name;
    }
    return "Unknown";
}

DeviceLanguage DeviceLanguageFromLocale(const std::string& language, const std::string& country) {
    // Locales arrive as "zh_Hant", "zh-TW", or language and country apart; split a combined one.
    std::string lang = Lower(language);
    std::string region = Lower(country);
    if (const auto cut = lang.find_first_of("_-"); cut != std::string::npos) {
        // The region must be taken before lang is shortened, and only fills in for an empty
        // country. "zh-Hant-TW" gives region "hant-tw" and lang "zh".
        if (region.empty()) region = lang.substr(cut + 1);
        lang = lang.substr(0, cut);
    }
    if (lang == "zh") {
        if (region.empty()) return DeviceLanguage::Chinese;
        // The prefix test catches a script followed by a country, such as "hans-cn".
        if (region == "hans" || region == "cn" || region == "sg" || region.rfind("hans", 0) == 0) {
            return DeviceLanguage::ChineseSimplified;
        }
        if (region == "hant" || region == "tw" || region == "hk" || region == "mo" || region.rfind("hant", 0) == 0) {
            return DeviceLanguage::ChineseTraditional;
        }
        // A region that settles neither script, such as "my", falls back to the general value.
        return DeviceLanguage::Chinese;
    }
    // Codes must be lower case, as lang is by now. "c" is the C library's default locale, treated
    // as English.
    static constexpr std::array<std::pair<std::string_view, DeviceLanguage>, 11> CODES{{
        {"en", DeviceLanguage::English},
        {"ar", DeviceLanguage::Arabic},
        {"fr", DeviceLanguage::French},
        {"de", DeviceLanguage::German},
        {"ja", DeviceLanguage::Japanese},
        {"ko", DeviceLanguage::Korean},
        {"vi", DeviceLanguage::Vietnamese},
        {"hi", DeviceLanguage::Hindi},
        {"pt", DeviceLanguage::Portuguese},
        {"es", DeviceLanguage::Spanish},
        {"c", DeviceLanguage::English},
    }};
    for (const auto& [code, value] : CODES) {
        if (lang == code) return value;
    }
    return DeviceLanguage::Unknown;
}

}  // namespace platform
