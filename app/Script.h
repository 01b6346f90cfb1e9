#pragma once
// The automation script language: one command a line, '#' starts a comment.
//
//   wait SECONDS | frames N | tap SEL | drag SEL DX DY [SECONDS] | type SEL TEXT | select SEL INDEX
//   tilt Z | focus lost|gained | expect SEL visible|hidden|text=TEXT | dump [FILE]
//   screenshot FILE.png | quit | touch SEL [SEL...]

#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Drag, Type, Select, Tilt, Focus, Expect, Dump, Screenshot, Quit, Touch };
    enum class Expectation { Visible, Hidden, Text };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string selector;
    std::string text;  ///< type TEXT, expect text=TEXT, dump/screenshot FILE
    double number = 0.0;  ///< wait SECONDS, frames N, select INDEX, tilt Z, drag SECONDS
    double dx = 0.0, dy = 0.0;
    bool flag = false;  ///< focus gained
    Expectation expectation = Expectation::Visible;
    std::vector<std::string> selectors;  ///< touch: one finger on each node, in order
};

/// Ranges of the numbers a script may give; anything outside, or not finite, is a bad line.
constexpr double MAX_WAIT_SECONDS = 86400.0;   ///< a day
constexpr double MAX_FRAMES = 5184000.0;       ///< a day at 60 frames a second
constexpr double MAX_DRAG_PX = 100000.0;       ///< either way, on each axis
constexpr double MAX_DRAG_SECONDS = 3600.0;
constexpr double DEFAULT_DRAG_SECONDS = 0.2;
constexpr double MAX_SELECT_INDEX = 100000.0;
constexpr double MAX_TILT_G = 16.0;            ///< what a phone's accelerometer can report

/// Parses the whole script; false with "line N: ..." in error at the first bad line.
bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace app
