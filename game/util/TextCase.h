#pragma once
// Upper and lower case of UTF-8 text for the Latin scripts the game shows (with Vietnamese, French
// and German letters); other scripts have no case and pass through unchanged.

#include <string>

namespace game::util {

class TextCase {
public:
    static std::string Upper(const std::string& utf8);
    static std::string Lower(const std::string& utf8);
    /// One code point (exposed for tests).
    static char32_t UpperOf(char32_t c);
    static char32_t LowerOf(char32_t c);
};

}  // namespace game::util
