#pragma once
// The two language enumerations. Their numberings differ and nothing converts between them.

#include <cstdint>

namespace game::language {

/// The interface language: the value of the "language" setting and of each table block.
enum LANGUAGE_TXT : int32_t {
    ENGLISH = 1,
    VIETNAMESE = 2,
    JAPANESE = 3,
    KOREAN = 4,
    CHINESE = 5,
    FRENCH = 6,
    GERMAN = 7,
    ARABIC = 8,
};

/// The saved record's language (target of the on-line translation) and the first-run picker's list.
enum class Language : int32_t {
    VIETNAMESE = 0,
    CHINESE = 1,
    ENGLISH = 2,
    ARABIC = 3,
    KOREAN = 4,
    JAPANESE = 5,
    FRENCH = 6,
    GERMAN = 7,
    HINDI = 8,
    NONE = 9,
};

}  // namespace game::language
