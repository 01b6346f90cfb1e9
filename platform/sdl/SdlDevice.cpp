/*
 * Asks SDL for the system language and hands links to the system's browser.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

namespace platform::sdl {

DeviceLanguage SdlDevice::Language() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return DeviceLanguage::Unknown;
    DeviceLanguage language = DeviceLanguage::Unknown;
    if (locales[0].language != nullptr) {
        language = DeviceLanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    }
    // SDL returns the list as one allocation, freed once its strings are read.
    SDL_free(locales);
    return language;
}

bool SdlDevice::OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace platform::sdl
