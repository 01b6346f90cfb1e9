#pragma once
// Reading the translation service's reply: outside input, so anything but the expected shape is a
// failed request, never a crash and never a partial result.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::language {

class TranslationReply {
public:
    /// A reply larger than this is not read (the web client is asked for no more either).
    static constexpr size_t MAX_BYTES = 1u << 20;
    /// Arrays and objects nested deeper than this are refused before parsing; a real reply nests 4.
    static constexpr int MAX_DEPTH = 32;

    /// The translated pieces, in order: the reply is a JSON array whose element 0 is a non-empty
    /// array of segments, each an array whose element 0 is a string. Nothing when the reply is
    /// empty, too large, too deep, not JSON or of another shape.
    static std::optional<std::vector<std::string>> Read(std::string_view body);
};

}  // namespace game::language
