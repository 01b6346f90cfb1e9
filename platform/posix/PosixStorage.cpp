/*
 * Keeps named files in one folder and replaces them so that a reader finds either the old or the
 * new content. Each public call first refuses names that could leave the folder, then builds the
 * path and works through raw descriptors. Writing goes to a temporary neighbour that is synced
 * before it takes the real name. Errors come back as an empty or false result.
 */
#include "PosixStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {
namespace {

constexpr int MAX_ASIDE_SUFFIX = 1000;

// NUL is refused because the path is passed on as a C string, which would end there: "a", NUL, "b"
// would reach the file "a".
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take only part of the data: if 4096 of 10000 bytes go out, the loop continues
        // with the remaining 5904.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // This text stands in when the local time cannot be worked out, so the caller still gets a
    // usable name.
    char stamp[32] = "00000000-000000";
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    return stamp;
}

}  // namespace

// An empty folder becomes "." because PathOf would otherwise yield "/name", a path in the root
// directory.
PosixStorage::PosixStorage(std::string folder) : folder_(folder.empty() ? std::string(".") : std::move(folder)) {
    std::error_code error;
    // The error_code overload reports failure without throwing a filesystem exception.
    std::filesystem::create_directories(folder_, error);
}

std::string PosixStorage::PathOf(const std::string& name) const { return folder_ + "/" + name; }

bool PosixStorage::SyncFolder() const {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = SyncFd(fd);
    // close comes first in the expression so that the descriptor is released even when the sync
    // failed.
    return ::close(fd) == 0 && synced;
}

std::optional<std::string> PosixStorage::Read(const std::string& name) {
    if (!IsPlainName(name)) return std::nullopt;
    // O_NONBLOCK so that a FIFO under this name cannot hang the game; it is refused below anyway.
    const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Checks the descriptor already opened, so the answer is about the very file that is read
    // below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    // The size is only a hint for the buffer; the loop reads until end of file, so a file that
    // grows meanwhile is still handled.
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

bool PosixStorage::Exists(const std::string& name) {
    if (!IsPlainName(name)) return false;
    struct stat info {};
    // lstat does not follow links, so a dangling link counts as existing, and so does a directory.
    return ::lstat(PathOf(name).c_str(), &info) == 0;
}

bool PosixStorage::WriteAtomic(const std::string& name, const std::string& content) {
    if (!IsPlainName(name)) return false;
    const std::string path = PathOf(name);
    const std::string tempPath = path + ".tmp";
    // A temporary file left by a killed run (or a link planted under its name) is replaced, never
    // written through.
    ::unlink(tempPath.c_str());
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The content must reach the disk before the rename; otherwise a power cut could leave the
    // real name on an incomplete file.
    const bool written = WriteAll(fd, content.data(), content.size()) && SyncFd(fd);
    // Kept apart from the write result so that the descriptor is closed after a failed write too.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(tempPath.c_str(), path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        // At this point the old file is untouched. A false from the folder sync below comes after
        // the rename, when the new content is already in place.
        return false;
    }
    // Without this the rename itself may be lost in a power cut, bringing back the old file.
    return SyncFolder();
}

std::string PosixStorage::MoveAside(const std::string& name) {
    if (!IsPlainName(name)) return "";
    const std::string path = PathOf(name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "";
    const std::string base = name + ".corrupt-" + LocalTimeStamp();
    // Check-then-rename is enough here: one game process owns the data folder.
    for (int suffix = 1; suffix <= MAX_ASIDE_SUFFIX; ++suffix) {
        // The first try has no number; a second move within the same second gets "-2".
        const std::string candidate = suffix == 1 ? base : base + "-" + std::to_string(suffix);
        if (::lstat(PathOf(candidate).c_str(), &info) == 0) continue;
        // Only ENOENT proves the name is free. After another error a rename might replace an
        // existing file, so the move is given up.
        if (errno != ENOENT) return "";
        if (std::rename(path.c_str(), PathOf(candidate).c_str()) != 0) return "";
        SyncFolder();  // Best effort: the content is safe under either name.
        return candidate;
    }
    return "";
}

}  // namespace platform
