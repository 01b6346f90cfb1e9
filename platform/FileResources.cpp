/*
 * Finds a packaged text by trying fixed folders and extensions in order; the first readable file
 * wins.
 */
#include "FileResources.h"

#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file still yields an empty string; nullopt means it could not be opened or read.
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

std::optional<std::string> FileResources::LoadText(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        return std::nullopt;
    }
    for (const char* pattern : {"/content/%.json", "/content/%.txt", "/config/%.json", "/%"}) {
        std::string path = assetDir_;
        for (const char* p = pattern; *p; ++p) {
            // Only the pattern is scanned, so a '%' inside name is copied as it is.
            if (*p == '%') {
                path += name;
            } else {
                path += *p;
            }
        }
        if (auto text = ReadFile(path)) return text;
    }
    return std::nullopt;
}

}  // namespace platform
