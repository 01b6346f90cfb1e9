#pragma once
#include <string>

#include "Geometry.h"

namespace platform {

enum class Key { Unknown, Up, Down, Left, Right, W, S, Backspace, Delete, Enter, Escape, Home, End };

/// One input or window event, in screen pixels (origin top-left).
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Focus, Pause, Quit };
    Type type = Type::Quit;
    Vec2 position;
    Key key = Key::Unknown;
    std::string text;   ///< typed UTF-8 text for Text
    bool flag = false;  ///< Focus: gained; Pause: paused
};

}  // namespace platform
