#pragma once
#include <string>

namespace platform {

/// The device's system language, with the platform's separate Chinese values kept apart.
enum class DeviceLanguage {
    English,
    Arabic,
    Chinese,  ///< the general Chinese value
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Japanese,
    Korean,
    Vietnamese,
    Hindi,
    Portuguese,
    Spanish,
    Unknown,
};

/// Parses a --device-language name ("German", "ChineseSimplified", ...); false when unknown.
bool ParseDeviceLanguage(const std::string& name, DeviceLanguage& out);
const char* DeviceLanguageName(DeviceLanguage language);
/// Maps a locale such as "de_DE", "zh-Hant" or "pt" onto the device language values.
DeviceLanguage DeviceLanguageFromLocale(const std::string& language, const std::string& country);

/// Misc device services.
class IDevice {
public:
    virtual ~IDevice() = default;
    virtual DeviceLanguage Language() = 0;
    /// Opens an address in the browser or the store. Returns false when nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace platform
