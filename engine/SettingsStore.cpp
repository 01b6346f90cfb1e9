#include "SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "Utf8.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// Halfway between FLT_MAX and 2^128: a double at or above it rounds to infinity as a float.
constexpr double FLOAT_ROUNDS_TO_INFINITY = 0x1.ffffffp+127;

std::string ReplaceInvalidUtf8(const std::string& text) {
    const std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    return Json::parse(quoted).get<std::string>();
}

/// The number text read as JSON when it reads back as exactly value; NaN otherwise.
double ParsedIfSameFloat(std::string_view text, float value) {
    const Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_number()) return std::nan("");
    const double candidate = parsed.get<double>();
    return static_cast<float>(candidate) == value ? candidate : std::nan("");
}

/// The double that is written in the float's shortest form ("0.1" rather than
/// "0.10000000149011612") and still reads back as exactly that float.
double FloatForJson(float value) {
    if (value == 0.0f) return static_cast<double>(value);  // Keeps the sign, which "-0" would lose.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec == std::errc()) {
        const double candidate = ParsedIfSameFloat(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), value);
        if (!std::isnan(candidate)) return candidate;
    }
#else
    // Standard libraries without floating-point to_chars (the browser toolchain's libc++): the
    // fewest significant digits that read back as the same float. Nine always do.
    for (int digits = 1; digits <= 9; ++digits) {
        char buffer[64];
        const int length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (length <= 0 || length >= static_cast<int>(sizeof buffer)) break;
        const double candidate = ParsedIfSameFloat(std::string_view(buffer, static_cast<size_t>(length)), value);
        if (!std::isnan(candidate)) return candidate;
    }
#endif
    return static_cast<double>(value);
}

}  // namespace

SettingsStore::SettingsStore(platform::IStorage& storage, platform::ILog* log, std::string fileName)
    : storage_(storage), log_(log), fileName_(std::move(fileName)) {}

void SettingsStore::Error(const std::string& line) const {
    if (log_ != nullptr) log_->Write(platform::LogLevel::Error, line);
}

void SettingsStore::MoveCorruptFileAside(const std::string& reason) {
    const std::string movedTo = storage_.MoveAside(fileName_);
    if (movedTo.empty()) {
        // Writing now would destroy the only copy of the player's old settings.
        writeBlocked_ = true;
        Error(fileName_ + " " + reason + " and could not be moved aside; starting empty, and settings will not be "
                                         "saved over it");
        return;
    }
    Error(fileName_ + " " + reason + "; moved aside to " + movedTo + "; starting empty");
}

void SettingsStore::Load() {
    values_ = Json::object();
    dirty_ = false;
    flushRequested_ = false;
    writeBlocked_ = false;
    if (!storage_.Exists(fileName_)) return;
    const std::optional<std::string> text = storage_.Read(fileName_);
    if (!text) {
        MoveCorruptFileAside("could not be read");
        return;
    }
    Json parsed;
    try {
        parsed = Json::parse(*text);
    } catch (const Json::exception& error) {
        MoveCorruptFileAside(std::string("is not valid JSON (") + error.what() + ")");
        return;
    }
    if (!parsed.is_object()) {
        MoveCorruptFileAside(std::string("holds a JSON ") + parsed.type_name() + ", not an object");
        return;
    }
    for (auto& [key, value] : parsed.items()) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number <= static_cast<uint64_t>(INT_MAX)) {
                values_[key] = static_cast<int>(number);
                continue;
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<int64_t>();
            if (number >= INT_MIN && number <= INT_MAX) {
                values_[key] = static_cast<int>(number);
                continue;
            }
        } else if (value.is_number_float()) {
            const auto number = value.get<double>();
            if (std::fabs(number) <= static_cast<double>(FLT_MAX)) {
                values_[key] = FloatForJson(static_cast<float>(number));
                continue;
            }
            // The shortest form of FLT_MAX ("3.4028235e+38") reads as a double just above it; everything
            // below the halfway point to 2^128 rounds to FLT_MAX.
            if (std::fabs(number) < FLOAT_ROUNDS_TO_INFINITY) {
                values_[key] = FloatForJson(number < 0 ? -FLT_MAX : FLT_MAX);
                continue;
            }
        } else if (value.is_string()) {
            values_[key] = std::move(value);
            continue;
        }
        Error(fileName_ + ": skipped \"" + key + "\", a " + value.type_name() +
              (value.is_number() ? " out of range" : "") + " is not an int, a float or a text");
    }
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->is_number_float() ? static_cast<float>(found->get<double>()) : fallback;
}

std::string SettingsStore::GetString(const std::string& key, std::string fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->is_string() ? found->get<std::string>() : fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->is_number_integer() && found->get<int>() == value) return;
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Error(fileName_ + ": refused a non-finite float for \"" + key + "\"");
        return;
    }
    const double stored = FloatForJson(value);
    const auto found = values_.find(key);
    if (found != values_.end() && found->is_number_float() && found->get<double>() == stored) return;
    values_[key] = stored;
    dirty_ = true;
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    // Strict UTF-8 is the rule the JSON writer applies, so a text that passes can always be written.
    if (!utf8::IsValid(value)) {
        Error(fileName_ + ": the text for \"" + key + "\" is not valid UTF-8; invalid bytes replaced");
        value = ReplaceInvalidUtf8(value);
    }
    const auto found = values_.find(key);
    if (found != values_.end() && found->is_string() && found->get_ref<const std::string&>() == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_ = Json::object();
    dirty_ = true;
}

bool SettingsStore::Flush() {
    if (!dirty_) {
        flushRequested_ = false;
        return true;
    }
    if (writeBlocked_) {
        Error(fileName_ + " not written: the unreadable file could not be moved aside");
        return false;
    }
    // Keys are not checked for UTF-8 when set; replacing here means a bad key can never make Flush throw.
    const std::string text = values_.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!storage_.WriteAtomic(fileName_, text)) {
        Error(fileName_ + " could not be written; the changes are kept for the next flush");
        return false;
    }
    dirty_ = false;
    flushRequested_ = false;
    retryFramesLeft_ = 0;
    retryGapFrames_ = FLUSH_RETRY_FRAMES;
    return true;
}

void SettingsStore::EndOfFrame() {
    if (!flushRequested_) return;
    if (retryFramesLeft_ > 0) {
        --retryFramesLeft_;
        return;
    }
    if (Flush()) return;
    // A full or read-only disk fails the same way on the next frame; trying every frame would cost
    // a write attempt and a log line each time.
    retryFramesLeft_ = retryGapFrames_;
    retryGapFrames_ = std::min(retryGapFrames_ * 2, FLUSH_RETRY_MAX_FRAMES);
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& item : values_.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace engine
