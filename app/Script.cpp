/*
 * Turns script text into a flat list of commands, checking syntax and number ranges for the whole
 * script before returning any of it. ParseScript takes the first word of a line as the verb, and
 * that verb's branch fills the ScriptCommand fields it uses, leaving the rest at their defaults.
 * The commands gather in a local vector that replaces out only at the end, so one bad line leaves
 * out untouched. Selectors are kept as text and are not looked up here.
 */
#include "Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5s" leaves end short of the
    // terminator and fails. It also accepts "inf" and "nan" and turns "1e999" into infinity, which
    // isfinite keeps out.
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

/// A finite number from low to high.
bool ParseInRange(const std::string& text, double low, double high, double& out) {
    double v = 0.0;
    // ParseDouble has to run first: a NaN would make both comparisons false and so count as in
    // range.
    if (!ParseDouble(text, v) || v < low || v > high) return false;
    out = v;
    return true;
}

/// A whole number from 0 to high.
bool ParseCount(const std::string& text, double high, double& out) {
    double v = 0.0;
    // Judges the value, not the spelling: "3", "3.0" and "3e0" all pass, "2.5" does not.
    if (!ParseInRange(text, 0.0, high, v) || std::floor(v) != v) return false;
    out = v;
    return true;
}

/// Splits off the first word; rest keeps everything after the single space that follows it.
std::string TakeWord(std::string& rest) {
    // Without a space the whole text is the word and rest becomes empty. A leading space gives an
    // empty word.
    const auto space = rest.find(' ');
    std::string word = rest.substr(0, space);
    rest = space == std::string::npos ? "" : rest.substr(space + 1);
    return word;
}

// Splits on runs of any whitespace, so unlike TakeWord it ignores extra spaces between words and
// at either end.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

}  // namespace

bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(source);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counts blank and comment lines too, so the number in a message matches the line in the
        // script.
        ++number;
        // getline removes only '\n'. With CRLF line endings the '\r' would otherwise stay at the
        // end of a typed or expected text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        // '#' starts a comment only as the first character after the indent; in "tap #name" it
        // belongs to the selector.
        if (first == std::string::npos || raw[first] == '#') continue;
        std::string rest = raw.substr(first);
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptCommand c;
        c.line = number;
        // Only a space ends the verb. A tab after it stays in the word, which then matches no
        // command.
        const std::string verb = TakeWord(rest);
        using Kind = ScriptCommand::Kind;
        if (verb == "wait") {
            c.kind = Kind::Wait;
            const auto w = Words(rest);
            if (w.size() != 1 || !ParseInRange(w[0], 0.0, MAX_WAIT_SECONDS, c.number)) {
                return fail("wait needs SECONDS from 0 to 86400");
            }
        } else if (verb == "frames") {
            c.kind = Kind::Frames;
            const auto w = Words(rest);
            if (w.size() != 1 || !ParseCount(w[0], MAX_FRAMES, c.number)) {
                return fail("frames needs a whole number N from 0 to 5184000");
            }
        } else if (verb == "tap") {
            c.kind = Kind::Tap;
            const auto w = Words(rest);
            if (w.size() != 1) return fail("tap needs one SELECTOR");
            c.selector = w[0];
        } else if (verb == "touch") {
            c.kind = Kind::Touch;
            c.selectors = Words(rest);
            if (c.selectors.empty()) return fail("touch needs one or more SELECTORs");
        } else if (verb == "drag") {
            c.kind = Kind::Drag;
            const auto w = Words(rest);
            if (w.size() < 3 || w.size() > 4) return fail("drag needs SELECTOR DX DY [SECONDS]");
            if (!ParseInRange(w[1], -MAX_DRAG_PX, MAX_DRAG_PX, c.dx) || !ParseInRange(w[2], -MAX_DRAG_PX, MAX_DRAG_PX, c.dy)) {
                return fail("drag DX and DY must be pixels from -100000 to 100000");
            }
            c.selector = w[0];
            // Set before the optional fourth word is read: "drag #list 0 -300" keeps 0.2 seconds,
            // and a given SECONDS overwrites it.
            c.number = DEFAULT_DRAG_SECONDS;
            if (w.size() == 4 && !ParseInRange(w[3], 0.0, MAX_DRAG_SECONDS, c.number)) {
                return fail("drag SECONDS must be from 0 to 3600");
            }
        } else if (verb == "type") {
            c.kind = Kind::Type;
            // TakeWord and not Words, so that the text keeps its spacing: "type #name  Ann" stores
            // " Ann" with the second space. An empty text is accepted. Two spaces before the
            // selector make it empty, and the line fails.
            c.selector = TakeWord(rest);
            if (c.selector.empty()) return fail("type needs SELECTOR TEXT");
            c.text = rest;
        } else if (verb == "select") {
            c.kind = Kind::Select;
            const auto w = Words(rest);
            if (w.size() != 2) return fail("select needs SELECTOR INDEX");
            if (!ParseCount(w[1], MAX_SELECT_INDEX, c.number)) return fail("select INDEX must be a whole number from 0 to 100000");
            c.selector = w[0];
        } else if (verb == "tilt") {
            c.kind = Kind::Tilt;
            const auto w = Words(rest);
            if (w.size() != 1 || !ParseInRange(w[0], -MAX_TILT_G, MAX_TILT_G, c.number)) {
                return fail("tilt needs Z in g from -16 to 16");
            }
        } else if (verb == "focus") {
            c.kind = Kind::Focus;
            const auto w = Words(rest);
            if (w.size() != 1 || (w[0] != "lost" && w[0] != "gained")) return fail("focus needs lost or gained");
            c.flag = w[0] == "gained";
        } else if (verb == "expect") {
            c.kind = Kind::Expect;
            c.selector = TakeWord(rest);
            if (c.selector.empty()) return fail("expect needs SELECTOR visible|hidden|text=TEXT");
            // The remainder is compared whole, so a trailing space after visible or hidden fails
            // the line, while after text= it is part of the expected text.
            if (rest == "visible") {
                c.expectation = ScriptCommand::Expectation::Visible;
            } else if (rest == "hidden") {
                c.expectation = ScriptCommand::Expectation::Hidden;
            } else if (rest.rfind("text=", 0) == 0) {
                c.expectation = ScriptCommand::Expectation::Text;
                c.text = rest.substr(5);
            } else {
                return fail("expect needs visible, hidden or text=TEXT after the selector");
            }
        } else if (verb == "dump") {
            c.kind = Kind::Dump;
            const auto w = Words(rest);
            if (w.size() > 1) return fail("dump takes at most one FILE");
            // With no FILE the text stays empty, which is how a plain dump is told from one that
            // names a file.
            if (!w.empty()) c.text = w[0];
        } else if (verb == "screenshot") {
            c.kind = Kind::Screenshot;
            const auto w = Words(rest);
            // Five characters is the shortest name with something before the extension, as in
            // "a.png". The length test must come before the subtraction, which would wrap on a
            // shorter word.
            if (w.size() != 1 || w[0].size() < 5 || w[0].substr(w[0].size() - 4) != ".png") {
                return fail("screenshot needs FILE.png");
            }
            c.text = w[0];
        } else if (verb == "quit") {
            c.kind = Kind::Quit;
            if (!Words(rest).empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        commands.push_back(std::move(c));
    }
    out = std::move(commands);
    return true;
}

}  // namespace app
