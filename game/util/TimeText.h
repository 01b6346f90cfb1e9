#pragma once
#include <string>

namespace game::util {

/// Seconds as "MM:SS": minutes get a leading 0 below 600 s, seconds a leading 0 when 9 or less
/// (60 gives 01:00, 5 gives 00:05, 600 gives 10:00).
inline std::string MinutesSeconds(int time) {
    const int minutes = time / 60;
    const int seconds = time - 60 * minutes;
    std::string text = (time < 600 ? "0" : "") + std::to_string(minutes) + ":";
    if (seconds <= 9) text += "0";
    return text + std::to_string(seconds);
}

}  // namespace game::util
