#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ILog.h"
#include "platform/IStorage.h"

namespace engine {

/// The game's key-value settings (int, float and text values), kept in memory and persisted by
/// Flush as one JSON object in the data folder. Main thread only.
class SettingsStore {
public:
    /// storage and log (nullptr for none) must outlive the store. Starts empty until Load.
    SettingsStore(platform::IStorage& storage, platform::ILog* log, std::string fileName = "settings.json");

    /// Replaces the values with the file's. A missing file gives an empty store; an unreadable or
    /// unparsable one is moved aside (logged with its new name) and the store starts empty;
    /// members that are not an int, a float or a text are skipped with an error line.
    void Load();

    /// The stored value, or fallback when the key is missing or holds another type.
    int GetInt(const std::string& key, int fallback = 0) const;
    /// The stored value, or fallback when the key is missing or holds another type.
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    /// The stored value, or fallback when the key is missing or holds another type.
    std::string GetString(const std::string& key, std::string fallback = "") const;

    /// Sets the value and type of key; a new key goes after the existing ones in the file.
    void SetInt(const std::string& key, int value);
    /// As SetInt; NaN and infinities cannot be kept in JSON, so they are refused with an error line.
    void SetFloat(const std::string& key, float value);
    /// As SetInt; bytes that are not valid UTF-8 are replaced by U+FFFD, with an error line.
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file atomically when something changed since the last successful write. False
    /// (logged) when writing fails; the values then stay dirty for the next Flush.
    bool Flush();
    /// True while there are changes not yet written.
    bool IsDirty() const { return dirty_; }

    /// Asks for a Flush at the end of the current frame, for a change that must survive a crash
    /// (the saved record, the player's language). However many requests a frame holds, it writes
    /// once; a frame without a request writes nothing.
    void RequestFlush() { flushRequested_ = true; }
    bool FlushRequested() const { return flushRequested_; }
    /// Serves a pending request; the engine calls it once, as the last step of every frame. A
    /// write that fails keeps the request and is tried again FLUSH_RETRY_FRAMES frames later, then
    /// at twice that gap each time, up to FLUSH_RETRY_MAX_FRAMES.
    void EndOfFrame();

    static constexpr int FLUSH_RETRY_FRAMES = 60;
    static constexpr int FLUSH_RETRY_MAX_FRAMES = 3600;

    /// Every key, in file order.
    std::vector<std::string> Keys() const;

private:
    void Error(const std::string& line) const;
    void MoveCorruptFileAside(const std::string& reason);

    platform::IStorage& storage_;
    platform::ILog* log_;
    std::string fileName_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    bool dirty_ = false;
    bool flushRequested_ = false;
    /// Frames to wait before the next try after a failed requested flush, and the current gap.
    int retryFramesLeft_ = 0;
    int retryGapFrames_ = FLUSH_RETRY_FRAMES;
    /// Set when a corrupt file could not be moved aside, so Flush does not destroy it.
    bool writeBlocked_ = false;
};

}  // namespace engine
