/*
 * Bridges the device services to the page through the C functions named tob_, turning engine types
 * into plain numbers and C strings and back. A fetch spans two calls: Request files its callback
 * under an id, the page later hands that id to tob_http_done, and Done posts the callback to the
 * dispatcher. WebHttp::current is how the page's reply finds the object holding the callbacks.
 * Strings returned by the page are heap blocks, freed here once copied.
 */
#include "WebDevices.h"

#include <cstdlib>
#include <sstream>

#include <emscripten/emscripten.h>

extern "C" {
float tob_motion_z();
int tob_motion_available();
void tob_audio_play(const char* clip, float volume);
void tob_vibrate(const int32_t* pattern, int count);
int tob_open_url(const char* url);
char* tob_languages();
void tob_http_get(int id, const char* url, int readBody, int maxBytes);
char* tob_storage_read(const char* name);
int tob_storage_write(const char* name, const char* value, int length);
void tob_storage_remove(const char* name);
void tob_console(int level, const char* line);

// A null body or error becomes an empty string, and a reply that comes while no WebHttp is current
// is dropped.
EMSCRIPTEN_KEEPALIVE void tob_http_done(int id, int status, const char* body, const char* error) {
    if (platform::web::WebHttp::current) {
        platform::web::WebHttp::current->Done(id, {status, body ? body : "", error ? error : ""});
    }
}
}

namespace platform::web {

Vec3 WebAccelerometer::Read() { return {0.0f, 0.0f, tob_motion_z()}; }
bool WebAccelerometer::HasSensor() const { return tob_motion_available() != 0; }

void WebAudio::PlayOneShot(const std::string& clip, float volume) { tob_audio_play(clip.c_str(), volume); }

namespace {
void Vibrate(const std::vector<int64_t>& timings) {
    std::vector<int32_t> pattern;
    // Each duration is held to 0..10000 ms before narrowing, so -5 becomes 0 and a huge 64-bit
    // value cannot wrap.
    for (int64_t t : timings) pattern.push_back(static_cast<int32_t>(t < 0 ? 0 : t > 10000 ? 10000 : t));
    if (!pattern.empty()) tob_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}
}  // namespace

// The web:: prefix is needed: a bare Vibrate here would find the member itself and recurse without
// end.
void WebHaptics::Vibrate(int64_t milliseconds) { web::Vibrate({milliseconds}); }
// A repeating pattern would buzz until the page stops it; the browser's pattern plays once.
void WebHaptics::VibratePattern(const std::vector<int64_t>& timings, int32_t) { web::Vibrate(timings); }
void WebHaptics::VibrateOneShot(int64_t milliseconds, int32_t) { web::Vibrate({milliseconds}); }
void WebHaptics::VibrateWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes, int32_t) {
    // Android's waveform alternates off and on segments; an amplitude of 0 is a pause.
    std::vector<int64_t> pattern;
    bool on = false;
    for (size_t i = 0; i < timings.size(); ++i) {
        const bool segmentOn = i < amplitudes.size() ? amplitudes[i] > 0 : (i % 2 == 1);
        if (pattern.empty() && !segmentOn) {
            pattern.push_back(0);
            on = true;
        }
        if (!pattern.empty() && segmentOn == !on) {
            pattern.back() += timings[i];
        } else {
            pattern.push_back(timings[i]);
            on = segmentOn;
        }
    }
    web::Vibrate(pattern);
}
void WebHaptics::HeavyImpact() { web::Vibrate({40}); }

WebHttp* WebHttp::current = nullptr;

void WebHttp::Request(const HttpRequest& request, std::function<void(const HttpResponse&)> onDone) {
    const int id = nextId_++;
    // Filed before the page is called, so a reply can find it however early it comes.
    pending_[id] = std::move(onDone);
    tob_http_get(id, request.url.c_str(), request.readBody, static_cast<int>(request.maxBodyBytes));
}

void WebHttp::Done(int id, HttpResponse response) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // The callback is taken out and its entry erased before posting, so a second reply with the
    // same id finds nothing to post.
    auto onDone = std::move(it->second);
    pending_.erase(it);
    dispatcher_.Post([onDone = std::move(onDone), response = std::move(response)] { onDone(response); });
}

DeviceLanguage WebDevice::Language() {
    if (overridden) return language;
    char* list = tob_languages();
    std::string first = list ? list : "";
    std::free(list);
    if (const auto comma = first.find(','); comma != std::string::npos) first.resize(comma);
    // "zh-Hant-TW": the language with its script, then the region.
    std::string lang = first, country;
    // Only a two-character tail counts as a region: "pt-BR" gives "pt" and "BR", while "zh-Hant"
    // stays whole as the language.
    if (const auto dash = first.rfind('-'); dash != std::string::npos && first.size() - dash - 1 == 2) {
        lang = first.substr(0, dash);
        country = first.substr(dash + 1);
    }
    return DeviceLanguageFromLocale(lang, country);
}

bool WebDevice::OpenUrl(const std::string& url) { return tob_open_url(url.c_str()) != 0; }

std::optional<std::string> WebStorage::Read(const std::string& name) {
    char* value = tob_storage_read(name.c_str());
    // Null means no entry, kept apart from an entry that holds empty text.
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

bool WebStorage::WriteAtomic(const std::string& name, const std::string& content) {
    return tob_storage_write(name.c_str(), content.data(), static_cast<int>(content.size())) != 0;
}

// An empty result means nothing was moved: no such entry, a failed write, or all 999 names taken.
std::string WebStorage::MoveAside(const std::string& name) {
    const auto content = Read(name);
    if (!content) return "";
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = name + ".unreadable-" + std::to_string(n);
        if (Exists(aside)) continue;
        // The copy is written before the original is removed, so a failed write leaves the
        // original in place.
        if (!WriteAtomic(aside, *content)) return "";
        tob_storage_remove(name.c_str());
        return aside;
    }
    return "";
}

void WebLog::Write(LogLevel level, const std::string& line) {
    tob_console(level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0, line.c_str());
}

}  // namespace platform::web
