#pragma once
// The browser's device services: motion sensor, Web Audio, vibration, fetch, links and language,
// localStorage, and the browser console as the log.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/IAccelerometer.h"
#include "platform/IAudio.h"
#include "platform/IDevice.h"
#include "platform/IDispatcher.h"
#include "platform/IHaptics.h"
#include "platform/IHttp.h"
#include "platform/ILog.h"
#include "platform/IStorage.h"

namespace platform::web {

/// devicemotion gravity in the game's z convention (the page converts it; see shell/app.js).
class WebAccelerometer final : public IAccelerometer {
public:
    Vec3 Read() override;
    bool HasSensor() const override;
};

class WebAudio final : public IAudio {
public:
    void PlayOneShot(const std::string& clip, float volume) override;
};

/// navigator.vibrate: amplitudes are not the page's to choose, only durations.
class WebHaptics final : public IHaptics {
public:
    int SdkLevel() override { return 26; }
    void Vibrate(int64_t milliseconds) override;
    void VibratePattern(const std::vector<int64_t>& timings, int32_t repeat) override;
    void VibrateOneShot(int64_t milliseconds, int32_t amplitude) override;
    void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                         int32_t repeat) override;
    void HeavyImpact() override;
};

/// GET through fetch with cache: 'no-store'; replies reach the game through the dispatcher.
class WebHttp final : public IHttp {
public:
    explicit WebHttp(IDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    void Request(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) override;
    /// Called by the page when a fetch ends.
    void Done(int id, HttpResponse response);
    static WebHttp* current;

private:
    IDispatcher& dispatcher_;
    int nextId_ = 1;
    std::map<int, std::function<void(const HttpResponse&)>> pending_;
};

class WebDevice final : public IDevice {
public:
    DeviceLanguage Language() override;
    bool OpenUrl(const std::string& url) override;
    /// The device-language URL parameter, when given.
    bool overridden = false;
    DeviceLanguage language = DeviceLanguage::English;
};

/// The data folder as localStorage entries: setItem replaces a value whole, so a write is
/// all-or-nothing as the desktop's rename is.
class WebStorage final : public IStorage {
public:
    std::optional<std::string> Read(const std::string& name) override;
    bool Exists(const std::string& name) override { return Read(name).has_value(); }
    bool WriteAtomic(const std::string& name, const std::string& content) override;
    std::string MoveAside(const std::string& name) override;
};

class WebLog final : public ILog {
public:
    void Write(LogLevel level, const std::string& line) override;
};

}  // namespace platform::web
