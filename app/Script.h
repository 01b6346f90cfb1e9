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

/// Parses the whole script; false with "line N: ..." in error at the first bad line.
bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace app
