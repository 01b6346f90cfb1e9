#pragma once
#include <optional>
#include <string>

namespace platform {

/// Packaged resources of the build, found by bare name.
class IResources {
public:
    virtual ~IResources() = default;
    /// Text resource by name: "Word" finds content/Word.json (or a file of that exact name).
    virtual std::optional<std::string> LoadText(const std::string& name) = 0;
};

}  // namespace platform
