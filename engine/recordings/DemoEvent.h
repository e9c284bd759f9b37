#pragma once

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "Vector.h"

namespace tw {

// One input the input manager delivered (or is to deliver), with the step count of
// the frame it arrived in: what a demo records and plays back.
struct DemoEvent {
    // What was delivered.
    enum class Kind : int {
        KEYBOARD = 0,  // a key press or release
        MOUSE = 1,     // a mouse motion or button
        CLOSE = 2,     // the window's close request
    };

    // The step count of the frame the event arrived in.
    int step = 0;
    // Which of the fields below apply.
    Kind kind = Kind::KEYBOARD;
    // The key and its action, for a keyboard event.
    Key key = Key::NO_KEY;
    // Pressed or released, for a keyboard event.
    KeyAction key_action = KeyAction::PRESSED;
    // What the mouse did, and with which button, for a mouse event.
    MouseAction mouse_action = MouseAction::MOVED;
    // The button, for a mouse event that presses or releases one.
    MouseButton button = MouseButton::NO_BUTTON;
    Vector position;  // in cells, as the mouse event carries it
};

}  // namespace tw
