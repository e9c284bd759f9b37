/*
 * Turns the page's key, mouse, focus and visibility callbacks into the engine's input events. The
 * constructor registers the callbacks with the object as their user data; they translate what the
 * browser reports and queue it, and poll() hands the queue over in order of arrival. Losing focus
 * is no queued event but a flag, which poll() passes to the InputManager after emptying the queue.
 */
#include "BrowserInput.h"

#include <emscripten/html5.h>

#include <array>
#include <utility>

#include "BrowserPage.h"
#include "DisplayManager.h"
#include "EventMouse.h"
#include "InputManager.h"

namespace tw {

namespace {

// Shared by all instances, since the setter is static and needs no BrowserInput at hand.
bool key_repeat = true;

// The canvas the grid is drawn in (CanvasBackend).
const char* const CANVAS = "#canvas";

struct Code {
    const char* code;
    Key key;
};

// Codes that follow no letter, digit or F-number pattern. The array size must match the list: a
// larger one would leave null code pointers for translateKey() to compare with.
constexpr std::array<Code, 20> NAMED_KEYS = {{
    {"Space", Key::SPACE},
    {"Enter", Key::ENTER},
    {"NumpadEnter", Key::ENTER},
    {"Escape", Key::ESCAPE},
    {"Tab", Key::TAB},
    {"ArrowLeft", Key::LEFT_ARROW},
    {"ArrowRight", Key::RIGHT_ARROW},
    {"ArrowUp", Key::UP_ARROW},
    {"ArrowDown", Key::DOWN_ARROW},
    {"Pause", Key::PAUSE},
    {"Minus", Key::HYPHEN},
    {"Equal", Key::EQUAL},
    {"Backquote", Key::GRAVE},
    {"Period", Key::PERIOD},
    {"Comma", Key::COMMA},
    {"Slash", Key::SLASH},
    {"ControlLeft", Key::LEFT_CONTROL},
    {"ControlRight", Key::RIGHT_CONTROL},
    {"ShiftLeft", Key::LEFT_SHIFT},
    {"ShiftRight", Key::RIGHT_SHIFT},
}};

// Works only while the keys counted from `first` have consecutive values in Key: offset(Key::A, 2)
// has to be C.
constexpr Key offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

// A number of one or two digits from 1 up to `most` after the prefix, else 0.
int numberAfter(const std::string& code, const std::string& prefix, int most) {
    // The length limit turns away "F" and "F100" alike, and keeps the number below 100, so it
    // cannot overflow.
    if (code.size() <= prefix.size() || code.size() > prefix.size() + 2 ||
        code.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    int number = 0;
    for (std::size_t i = prefix.size(); i < code.size(); i++) {
        if (code[i] < '0' || code[i] > '9') {
            return 0;
        }
        number = 10 * number + (code[i] - '0');
    }
    // "F13" gives 13, above 12, and so 0. A real zero looks like a failure too, which is why
    // translateKey() tests "Digit0" on its own.
    return number >= 1 && number <= most ? number : 0;
}

bool isFunctionKey(Key key) {
    return static_cast<int>(key) >= static_cast<int>(Key::F1) &&
           static_cast<int>(key) <= static_cast<int>(Key::F12);
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* input) {
    const Key key = BrowserInput::translateKey(event->code);
    static_cast<BrowserInput*>(input)->keyEvent(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN,
                                                event->repeat != 0, event->altKey != 0);
    // Returning true keeps the browser from acting on the key. With Ctrl, Alt or Meta held the
    // browser still acts, so its shortcuts go on working, though the key has been passed to
    // keyEvent() as well.
    return key != Key::NO_KEY && !isFunctionKey(key) && !event->ctrlKey && !event->altKey &&
           !event->metaKey;
}

MouseButton buttonOf(unsigned short dom_button) {
    switch (dom_button) {
        case 0:
            return MouseButton::LEFT;
        case 1:
            return MouseButton::MIDDLE;
        case 2:
            return MouseButton::RIGHT;
        default:
            return MouseButton::NO_BUTTON;
    }
}

// Moves and presses over the canvas, as the window gives them.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* input) {
    // The event's position is in CSS pixels and the grid is laid out in device pixels: at a ratio
    // of 1.5, x = 100 becomes 150.
    const double ratio = emscripten_get_device_pixel_ratio();
    // A move carries button 0 in the DOM, which buttonOf() would take for the left one, so moves
    // are given NO_BUTTON.
    static_cast<BrowserInput*>(input)->mouseEvent(
        type == EMSCRIPTEN_EVENT_MOUSEMOVE ? MouseAction::MOVED : MouseAction::PRESSED,
        type == EMSCRIPTEN_EVENT_MOUSEMOVE ? MouseButton::NO_BUTTON : buttonOf(event->button),
        static_cast<int>(event->targetX * ratio), static_cast<int>(event->targetY * ratio));
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* input) {
    static_cast<BrowserInput*>(input)->focusLost();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* input) {
    // Only hiding counts; the page coming back into view changes nothing here.
    if (event->hidden != 0) {
        static_cast<BrowserInput*>(input)->focusLost();
    }
    return EM_FALSE;
}

}  // namespace

// The browser keeps this pointer, so the object must stay at its address while registered; copying
// is deleted for that. Keys are heard on the window, so the canvas need not have the focus for
// them.
BrowserInput::BrowserInput() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_mousemove_callback(CANVAS, this, EM_TRUE, onMouse);
    emscripten_set_mousedown_callback(CANVAS, this, EM_TRUE, onMouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

// A null callback removes the registration. Left in place, the next event would call into a
// destroyed object.
BrowserInput::~BrowserInput() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

void BrowserInput::setKeyRepeat(bool enabled) {
    key_repeat = enabled;
}

Key BrowserInput::translateKey(const std::string& code) {
    // "KeyC" is A plus 2. The exact length and the range check keep out longer codes that begin
    // the same way.
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') {
        return offset(Key::A, code[3] - 'A');
    }
    // The engine counts the digits along the keyboard row, from 1 to 9 and then 0.
    if (code == "Digit0") {
        return Key::DIGIT0;
    }
    if (const int digit = numberAfter(code, "Digit", 9); digit != 0) {
        return offset(Key::DIGIT1, digit - 1);
    }
    if (const int number = numberAfter(code, "F", 12); number != 0) {
        return offset(Key::F1, number - 1);
    }
    for (const Code& named : NAMED_KEYS) {
        if (code == named.code) {
            return named.key;
        }
    }
    return Key::NO_KEY;
}

void BrowserInput::keyEvent(const std::string& code, bool pressed, bool repeat, bool alt) {
    // The Enter cases come before the general filter below, so that a switching Enter is swallowed
    // whole, whatever the key repeat setting.
    const Key key = translateKey(code);
    if (key == Key::ENTER && pressed && !repeat && alt) {
        // Called from the key's own event, so that the browser grants it.
        switching_enter = true;
        page::switchFullscreen();
        return;
    }
    // While the key is held its repeats keep the flag set; the release clears it and is swallowed
    // too. The next plain Enter then goes through.
    if (key == Key::ENTER && switching_enter) {
        switching_enter = pressed;
        return;
    }
    // The fullscreen key is dropped on press and release alike. With key repeat off only the
    // repeats go; the release is still queued, so a held key does not seem stuck.
    if (key == Key::NO_KEY || key == fullscreen_key || (repeat && !key_repeat)) {
        return;
    }
    DemoEvent event;
    event.kind = DemoEvent::Kind::KEYBOARD;
    event.key = key;
    event.key_action = pressed ? KeyAction::PRESSED : KeyAction::RELEASED;
    waiting.push_back(event);
}

void BrowserInput::mouseEvent(MouseAction action, MouseButton button, int x, int y) {
    DemoEvent event;
    event.kind = DemoEvent::Kind::MOUSE;
    event.mouse_action = action;
    event.button = button;
    // Converted on arrival, so the cell is the one under the pointer in the layout of that moment,
    // not of the later poll.
    event.position = DisplayManager::getInstance().pixelToCell(x, y);
    waiting.push_back(event);
}

void BrowserInput::focusLost() {
    // Only noted here, so that the InputManager is told from within poll() and not in the middle
    // of a browser callback.
    focus_lost = true;
}

void BrowserInput::poll(int /*step*/, std::vector<DemoEvent>& events) {
    // Appended after whatever the caller's list already holds. The queue is then cleared, so an
    // event is delivered once.
    events.insert(events.end(), waiting.begin(), waiting.end());
    waiting.clear();
    // Switching tabs can report both a blur and a hidden page; the flag makes them one loss if
    // they come between the same two polls.
    if (focus_lost) {
        focus_lost = false;
        InputManager::getInstance().loseFocus();
    }
}

}  // namespace tw
