#pragma once
#include <optional>
#include <string>

#include "platform/IStorage.h"

namespace platform {

/// The player's data folder on a POSIX file system. Names are plain file names inside the folder:
/// one holding '/' or NUL, "", "." and ".." are refused, so nothing is read or written outside it.
class PosixStorage final : public IStorage {
public:
    /// Creates the folder, with its parents, when it is missing; if that fails every call fails.
    explicit PosixStorage(std::string folder);

    std::optional<std::string> Read(const std::string& name) override;
    bool Exists(const std::string& name) override;
    /// Writes "<name>.tmp", syncs it, renames it over the file and syncs the folder; false on any
    /// failure, with the temporary file removed.
    bool WriteAtomic(const std::string& name, const std::string& content) override;
    /// Renames to "<name>.corrupt-YYYYMMDD-HHMMSS" (local time), adding "-2", "-3"... when taken.
    std::string MoveAside(const std::string& name) override;

    const std::string& Folder() const { return folder_; }

private:
    std::string PathOf(const std::string& name) const;
    bool SyncFolder() const;

    std::string folder_;
};

}  // namespace platform
