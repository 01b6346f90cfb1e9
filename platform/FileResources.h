#pragma once
#include <string>

#include "IResources.h"

namespace platform {

/// Packaged resources read from the build's asset folder.
class FileResources final : public IResources {
public:
    explicit FileResources(std::string assetDir) : assetDir_(std::move(assetDir)) {}
    /// Looks for content/<name>.json, then content/<name>.txt, then config/<name>.json, then <name>. Names with a path
    /// separator or dots-only parts are refused, so a name never reaches outside the asset folder.
    std::optional<std::string> LoadText(const std::string& name) override;
    const std::string& AssetDir() const { return assetDir_; }

private:
    std::string assetDir_;
};

}  // namespace platform
