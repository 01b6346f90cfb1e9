#pragma once
// Device services of the desktop: the system language and the browser.

#include "platform/IDevice.h"

namespace platform::sdl {

class SdlDevice : public IDevice {
public:
    /// The first of SDL's preferred locales; Unknown when the system names none.
    DeviceLanguage Language() override;
    bool OpenUrl(const std::string& url) override;
};

}  // namespace platform::sdl
