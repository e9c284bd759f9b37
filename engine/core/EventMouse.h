#pragma once

#include "Event.h"
#include "Vector.h"

namespace tw {

// The mouse buttons the engine reports.
enum class MouseButton : int {
    NO_BUTTON = -1,  // carried by motion
    LEFT = 0,
    RIGHT = 1,
    MIDDLE = 2,
};

// What the mouse did.
enum class MouseAction : int {
    PRESSED = 0,
    MOVED = 1,
};

// A mouse motion or button press; the position is in cells from the window's top-left.
class EventMouse : public Event {
public:
    EventMouse();

    // What the mouse did.
    MouseAction getAction() const { return action; }
    void setAction(MouseAction new_action) { action = new_action; }
    // The button pressed or released; NO_BUTTON for a motion.
    MouseButton getButton() const { return button; }
    void setButton(MouseButton new_button) { button = new_button; }
    // Where the pointer is, in cells from the window's top-left corner.
    Vector getPosition() const { return position; }
    void setPosition(Vector new_position) { position = new_position; }

private:
    MouseAction action = MouseAction::MOVED;
    MouseButton button = MouseButton::NO_BUTTON;
    Vector position;
};

}  // namespace tw
