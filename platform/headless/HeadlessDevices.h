#pragma once
// Fakes of the device services for scripted runs and tests: each records what it was asked.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/IAccelerometer.h"
#include "platform/IAudio.h"
#include "platform/IDevice.h"
#include "platform/IDispatcher.h"
#include "platform/IHaptics.h"
#include "platform/IHttp.h"

namespace platform::headless {

/// Holds the z a script set with `tilt` until it is changed.
class HeadlessAccelerometer final : public IAccelerometer {
public:
    Vec3 Read() override { return value; }
    bool HasSensor() const override { return true; }
    Vec3 value{0.0f, 0.0f, 0.0f};
};

class HeadlessAudio final : public IAudio {
public:
    void PlayOneShot(const std::string& clip, float /*volume*/) override { played.push_back(clip); }
    std::vector<std::string> played;
};

class HeadlessHaptics final : public IHaptics {
public:
    struct Request {
        std::string call;  ///< "vibrate", "pattern", "oneshot", "waveform", "heavy"
        std::vector<int64_t> timings;
        std::vector<int32_t> amplitudes;
        int32_t repeat = -1;
    };
    int SdkLevel() override { return sdkLevel; }
    void Vibrate(int64_t milliseconds) override { requests.push_back({"vibrate", {milliseconds}, {}, -1}); }
    void VibratePattern(const std::vector<int64_t>& timings, int32_t repeat) override {
        requests.push_back({"pattern", timings, {}, repeat});
    }
    void VibrateOneShot(int64_t milliseconds, int32_t amplitude) override {
        requests.push_back({"oneshot", {milliseconds}, {amplitude}, -1});
    }
    void VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                         int32_t repeat) override {
        requests.push_back({"waveform", timings, amplitudes, repeat});
    }
    void HeavyImpact() override { requests.push_back({"heavy", {}, {}, -1}); }
    int sdkLevel = 34;
    std::vector<Request> requests;
};

/// Replies set by a test (or `--offline`), delivered through the dispatcher on the next queue step.
/// A request's own body options apply to the canned reply as a real client would apply them.
class HeadlessHttp final : public IHttp {
public:
    explicit HeadlessHttp(IDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    void Request(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) override;
    /// Reply for an exact address; others get defaultResponse.
    std::map<std::string, HttpResponse> replies;
    HttpResponse defaultResponse{200, "", ""};
    bool offline = false;
    std::vector<std::string> requested;     ///< the addresses, in the order asked
    std::vector<HttpRequest> requests;      ///< the whole requests, in the same order

private:
    IDispatcher& dispatcher_;
};

class HeadlessDevice final : public IDevice {
public:
    DeviceLanguage Language() override { return language; }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    DeviceLanguage language = DeviceLanguage::English;
    std::vector<std::string> opened;
};

}  // namespace platform::headless
