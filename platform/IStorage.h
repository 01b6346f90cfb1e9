#pragma once
#include <optional>
#include <string>

namespace platform {

/// Files in the player's data folder.
class IStorage {
public:
    virtual ~IStorage() = default;
    /// Whole file, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    virtual bool Exists(const std::string& name) = 0;
    /// Replaces the file so that a crash at any moment leaves either the old or the new content:
    /// write a temporary file, sync it, rename it over the old one, sync the folder.
    virtual bool WriteAtomic(const std::string& name, const std::string& content) = 0;
    /// Moves the file aside under a new unused name and returns that name ("" on failure).
    virtual std::string MoveAside(const std::string& name) = 0;
};

}  // namespace platform
