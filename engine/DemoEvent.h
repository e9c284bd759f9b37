#pragma once

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Vector.h"

namespace tw {

// One input the input manager delivered (or is to deliver), with the step count of
// the frame it arrived in: what a demo records and plays back.
struct DemoEvent {
    enum class Kind : int {
        KEYBOARD = 0,
        MOUSE = 1,
        CLOSE = 2,  // the window's close request
    };

    int step = 0;
    Kind kind = Kind::KEYBOARD;
    Key key = Key::NO_KEY;
    KeyAction key_action = KeyAction::PRESSED;
    MouseAction mouse_action = MouseAction::MOVED;
    MouseButton button = MouseButton::NO_BUTTON;
    Vector position;  // in cells, as the mouse event carries it
};

}  // namespace tw
