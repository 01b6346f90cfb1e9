/*
 * Checks how locale names become the game's device language, first through the mapping function
 * alone and then through the device, which reads the process environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/IDevice.h"
#include "platform/sdl/SdlDevice.h"

using platform::DeviceLanguage;

TEST(DeviceLanguageFromLocale, MapsLocalesKeepingTheChineseValuesApart) {
    struct Case {
        const char* language;
        const char* country;
        DeviceLanguage expected;
    };
    // The country may come as its own argument or inside the language tag, with a hyphen or an
    // underscore. For Chinese, a region or script decides between simplified and traditional,
    // while a bare zh stays plain Chinese. The DE/de row shows that letter case is ignored.
    for (const Case& c : {
             Case{"zh", "", DeviceLanguage::Chinese},
             Case{"zh", "CN", DeviceLanguage::ChineseSimplified},
             Case{"zh_CN", "", DeviceLanguage::ChineseSimplified},
             Case{"zh_Hans", "", DeviceLanguage::ChineseSimplified},
             Case{"zh-Hans-CN", "", DeviceLanguage::ChineseSimplified},
             Case{"zh_TW", "", DeviceLanguage::ChineseTraditional},
             Case{"zh", "HK", DeviceLanguage::ChineseTraditional},
             Case{"zh_HK", "", DeviceLanguage::ChineseTraditional},
             Case{"zh_Hant", "", DeviceLanguage::ChineseTraditional},
             Case{"zh-Hant-TW", "", DeviceLanguage::ChineseTraditional},
             Case{"pt_BR", "", DeviceLanguage::Portuguese},
             Case{"pt", "BR", DeviceLanguage::Portuguese},
             Case{"de_DE", "", DeviceLanguage::German},
             Case{"DE", "de", DeviceLanguage::German},
             Case{"ar", "EG", DeviceLanguage::Arabic},
             Case{"vi", "VN", DeviceLanguage::Vietnamese},
             Case{"ko", "KR", DeviceLanguage::Korean},
             Case{"ja", "JP", DeviceLanguage::Japanese},
             Case{"fr_CA", "", DeviceLanguage::French},
             Case{"en", "US", DeviceLanguage::English},
             Case{"xx", "", DeviceLanguage::Unknown},
             Case{"", "", DeviceLanguage::Unknown},
         }) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.country);
        EXPECT_EQ(platform::DeviceLanguageFromLocale(c.language, c.country), c.expected);
    }
}

TEST(SdlDevice, LanguageComesFromTheSystemLocale) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // All three variables can influence the locale, so they are saved and cleared first. Otherwise
    // a value from the machine running the test could win over LANG.
    Saved saved[] = {{"LANG", {}}, {"LANGUAGE", {}}, {"LC_ALL", {}}};
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) s.value = v;
        unsetenv(s.name);
    }
    platform::sdl::SdlDevice device;
    setenv("LANG", "vi_VN.UTF-8", 1);
    // EXPECT lets the test go on after a mismatch, so the saved variables are still restored
    // below.
    EXPECT_EQ(device.Language(), DeviceLanguage::Vietnamese);
    // The same device object must report the new language, so the locale is looked up again and
    // not kept from the first call.
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(device.Language(), DeviceLanguage::ChineseTraditional);
    for (Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}
