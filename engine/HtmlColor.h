#pragma once
#include <string_view>

#include "platform/Geometry.h"

namespace engine {

/// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits of either case). Returns false and leaves out unchanged
/// for anything else.
bool ParseHtmlColor(std::string_view text, platform::Color& out);

}  // namespace engine
