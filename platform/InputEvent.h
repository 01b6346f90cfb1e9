#pragma once
#include <string>

#include "Geometry.h"

namespace platform {

enum class Key { Unknown, Up, Down, Left, Right, W, S, Backspace, Delete, Enter, Escape, Home, End };

/// One input or window event, in screen pixels (origin top-left).
struct InputEvent {
    /// The mouse, and the one pointer of a backend that knows no fingers.
    static constexpr int MOUSE_POINTER = 0;

    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Focus, Pause, Quit };
    Type type = Type::Quit;
    Vec2 position;
    Key key = Key::Unknown;
    std::string text;   ///< typed UTF-8 text for Text
    bool flag = false;  ///< Focus: gained; Pause: paused
    /// Pointer events: which pointer (MOUSE_POINTER, or one id per finger touching the screen, kept
    /// from its down to its up). Several pointers can be pressed at once.
    int pointerId = MOUSE_POINTER;
};

}  // namespace platform
