#pragma once
#include <cstdint>
#include <string>

namespace game::content {

/// One answered word of a turn (never stored).
struct WordFinish {
    std::string word;    ///< as it was shown
    int32_t status = 0;  ///< 1 guessed, 0 passed
};

}  // namespace game::content
