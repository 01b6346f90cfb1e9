#pragma once
// Quiet stand-ins for the device services the benchmarks do not measure.

#include <optional>
#include <string>

#include "platform/ILog.h"
#include "platform/IStorage.h"

namespace benchsupport {

/// Storage that keeps nothing: the benchmarks measure the game, not the disk.
class NullStorage final : public platform::IStorage {
public:
    std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
    bool Exists(const std::string&) override { return false; }
    bool WriteAtomic(const std::string&, const std::string&) override { return true; }
    std::string MoveAside(const std::string&) override { return ""; }
};

/// A log that drops every line, so logging does not show up in the timings.
class QuietLog final : public platform::ILog {
public:
    void Write(platform::LogLevel, const std::string&) override {}
};

}  // namespace benchsupport
