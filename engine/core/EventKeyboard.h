#pragma once

#include "Event.h"

namespace tw {

// The engine's keys. The digit keys follow the keyboard row, so DIGIT0 is last.
enum class Key : int {
    NO_KEY = -1,
    SPACE = 0,
    ENTER,
    ESCAPE,
    TAB,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    PAUSE,
    HYPHEN,
    EQUAL,
    GRAVE,
    PERIOD,
    COMMA,
    SLASH,
    LEFT_CONTROL,
    RIGHT_CONTROL,
    LEFT_SHIFT,
    RIGHT_SHIFT,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    DIGIT1,
    DIGIT2,
    DIGIT3,
    DIGIT4,
    DIGIT5,
    DIGIT6,
    DIGIT7,
    DIGIT8,
    DIGIT9,
    DIGIT0,
};

// The number of keys the engine knows: every Key from SPACE to DIGIT0.
inline constexpr int KEY_COUNT = static_cast<int>(Key::DIGIT0) + 1;

// Whether a key went down or up.
enum class KeyAction : int {
    PRESSED = 0,
    RELEASED = 1,
};

// One key press or release; the input manager fills in both fields.
class EventKeyboard : public Event {
public:
    EventKeyboard();

    // The key; NO_KEY for one the engine does not know.
    Key getKey() const { return key; }
    void setKey(Key new_key) { key = new_key; }
    // Whether the key went down or up.
    KeyAction getAction() const { return action; }
    void setAction(KeyAction new_action) { action = new_action; }

private:
    Key key = Key::NO_KEY;
    KeyAction action = KeyAction::PRESSED;
};

}  // namespace tw
