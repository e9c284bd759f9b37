#include "WindowInputSource.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <array>

#include "DisplayManager.h"
#include "DisplayWindow.h"
#include "EventMouse.h"
#include "InputManager.h"
#include "LogManager.h"

namespace tw {

namespace {

// Indexed by SFML's key code, A (0) to Pause (100).
using KeyTable = std::array<Key, sf::Keyboard::KeyCount>;

constexpr Key offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

constexpr KeyTable makeKeyTable() {
    KeyTable table{};
    for (Key& key : table) {
        key = Key::NO_KEY;
    }
    for (int i = 0; i <= sf::Keyboard::Z - sf::Keyboard::A; ++i) {
        table[sf::Keyboard::A + i] = offset(Key::A, i);
    }
    // SFML counts the digits from 0, the engine along the keyboard row from 1.
    for (int i = 1; i <= 9; ++i) {
        table[sf::Keyboard::Num0 + i] = offset(Key::DIGIT1, i - 1);
    }
    table[sf::Keyboard::Num0] = Key::DIGIT0;
    for (int i = 0; i <= sf::Keyboard::F12 - sf::Keyboard::F1; ++i) {
        table[sf::Keyboard::F1 + i] = offset(Key::F1, i);
    }
    table[sf::Keyboard::Space] = Key::SPACE;
    table[sf::Keyboard::Enter] = Key::ENTER;
    table[sf::Keyboard::Escape] = Key::ESCAPE;
    table[sf::Keyboard::Tab] = Key::TAB;
    table[sf::Keyboard::Left] = Key::LEFT_ARROW;
    table[sf::Keyboard::Right] = Key::RIGHT_ARROW;
    table[sf::Keyboard::Up] = Key::UP_ARROW;
    table[sf::Keyboard::Down] = Key::DOWN_ARROW;
    table[sf::Keyboard::Pause] = Key::PAUSE;
    table[sf::Keyboard::Hyphen] = Key::HYPHEN;
    table[sf::Keyboard::Equal] = Key::EQUAL;
    table[sf::Keyboard::Tilde] = Key::GRAVE;
    table[sf::Keyboard::Period] = Key::PERIOD;
    table[sf::Keyboard::Comma] = Key::COMMA;
    table[sf::Keyboard::Slash] = Key::SLASH;
    table[sf::Keyboard::LControl] = Key::LEFT_CONTROL;
    table[sf::Keyboard::RControl] = Key::RIGHT_CONTROL;
    table[sf::Keyboard::LShift] = Key::LEFT_SHIFT;
    table[sf::Keyboard::RShift] = Key::RIGHT_SHIFT;
    return table;
}

constexpr KeyTable KEY_TABLE = makeKeyTable();
static_assert(sf::Keyboard::KeyCount == 101, "the key sets hold one bit per SFML key code");

// Left, Right and Middle share their values with the engine's buttons; the two
// extra buttons have no engine value.
MouseButton translateButton(sf::Mouse::Button button) {
    switch (button) {
        case sf::Mouse::Left:
            return MouseButton::LEFT;
        case sf::Mouse::Right:
            return MouseButton::RIGHT;
        case sf::Mouse::Middle:
            return MouseButton::MIDDLE;
        default:
            return MouseButton::NO_BUTTON;
    }
}

DemoEvent keyEvent(int code, KeyAction action) {
    DemoEvent event;
    event.kind = DemoEvent::Kind::KEYBOARD;
    event.key = WindowInputSource::translateKey(code);
    event.key_action = action;
    return event;
}

// Cells from the grid's top-left corner: the view corner is not added.
DemoEvent mouseEvent(MouseAction action, MouseButton button, int pixel_x, int pixel_y) {
    DemoEvent event;
    event.kind = DemoEvent::Kind::MOUSE;
    event.mouse_action = action;
    event.button = button;
    event.position = DisplayManager::getInstance().pixelToCell(pixel_x, pixel_y);
    return event;
}

bool isTracked(int code) {
    return code >= 0 && code < static_cast<int>(KEY_TABLE.size());
}

bool isAlt(int code) {
    return code == sf::Keyboard::LAlt || code == sf::Keyboard::RAlt;
}

}  // namespace

WindowInputSource::WindowInputSource() : switch_code(sf::Keyboard::F11) {}

void WindowInputSource::poll(int /*step*/, std::vector<DemoEvent>& events) {
    sf::RenderWindow* window = DisplayWindow::of(DisplayManager::getInstance());
    LogManager& log = LogManager::getInstance();
    bool focus_lost = false;
    sf::Event event;
    while (window != nullptr && window->pollEvent(event)) {
        if (takeWindowControl(event)) {
            continue;
        }
        DemoEvent input;
        switch (event.type) {
            case sf::Event::Closed:
                log.writeLog(1, "IM: Event Recieved - Closed\n");
                input.kind = DemoEvent::Kind::CLOSE;
                break;
            case sf::Event::KeyPressed:
                log.writeLog(1, "IM: Event Recieved - KeyPressed\n");
                input = keyEvent(event.key.code, KeyAction::PRESSED);
                break;
            case sf::Event::KeyReleased:
                log.writeLog(1, "IM: Event Recieved - KeyReleased\n");
                input = keyEvent(event.key.code, KeyAction::RELEASED);
                break;
            case sf::Event::MouseMoved:
                log.writeLog(1, "IM: Event Recieved - MouseMoved\n");
                input = mouseEvent(MouseAction::MOVED, MouseButton::NO_BUTTON, event.mouseMove.x,
                                   event.mouseMove.y);
                break;
            case sf::Event::LostFocus:
                log.writeLog(1, "IM: Event Recieved - LostFocus\n");
                focus_lost = true;
                // Alt may have gone with a key for another window (Alt+Tab).
                deliverWaitingAlt(events);
                continue;
            case sf::Event::MouseButtonPressed:
                log.writeLog(1, "IM: Event Recieved - MouseButtonPressed\n");
                input = mouseEvent(MouseAction::PRESSED, translateButton(event.mouseButton.button),
                                   event.mouseButton.x, event.mouseButton.y);
                break;
            default:
                log.writeLog(1, "IM: Event Recieved - UNKNOWN\n");
                continue;
        }
        if (input.kind == DemoEvent::Kind::KEYBOARD && isTracked(event.key.code)) {
            const auto code = static_cast<std::size_t>(event.key.code);
            held[code] = input.key_action == KeyAction::PRESSED;
            held_across[code] = false;
            if (isAlt(event.key.code) && input.key_action == KeyAction::PRESSED) {
                alt_waiting.push_back(input);
                waiting_alts[code] = true;
                continue;
            }
        }
        if (input.kind == DemoEvent::Kind::KEYBOARD) {
            deliverWaitingAlt(events);
        }
        events.push_back(input);
    }

    if (switch_requested) {
        switch_requested = false;
        DisplayManager& display = DisplayManager::getInstance();
        display.setFullscreen(!display.isFullscreen());
        held_across = held;
    }
    releaseKeysLetGo(events);
    // A loss counts when the window is still without the focus once its events are read:
    // a new window, mapped under the pointer, first has the pointer's focus and reports
    // losing it to the focus it is given, which the player never saw.
    if (focus_lost && window != nullptr && !window->hasFocus()) {
        InputManager::getInstance().loseFocus();
    }
}

bool WindowInputSource::takeWindowControl(const sf::Event& event) {
    if (event.type == sf::Event::Resized) {
        DisplayManager::getInstance().windowResized(static_cast<int>(event.size.width),
                                                    static_cast<int>(event.size.height));
        return true;
    }
    if ((event.type != sf::Event::KeyPressed && event.type != sf::Event::KeyReleased) ||
        !isTracked(event.key.code)) {
        return false;
    }
    const auto code = static_cast<std::size_t>(event.key.code);
    if (event.type == sf::Event::KeyReleased) {
        // The release of a key that switched belongs to it, whatever is held now; F11's
        // always does, and so does one that comes after its key was found let go.
        const bool taken = control_keys[code] || let_go[code] || event.key.code == switch_code;
        control_keys[code] = false;
        let_go[code] = false;
        return taken;
    }
    let_go[code] = false;
    // A held key repeats its press: one switch for each time it goes down.
    if (control_keys[code]) {
        return true;
    }
    if (event.key.code != switch_code &&
        !(event.key.code == sf::Keyboard::Enter && event.key.alt)) {
        return false;
    }
    // Two switches in one poll leave the window as it is.
    switch_requested = !switch_requested;
    control_keys[code] = true;
    // The Alt that waited for this key is part of the switch, up to its release.
    control_keys |= waiting_alts;
    held &= ~waiting_alts;
    waiting_alts.reset();
    alt_waiting.clear();
    return true;
}

void WindowInputSource::deliverWaitingAlt(std::vector<DemoEvent>& events) {
    events.insert(events.end(), alt_waiting.begin(), alt_waiting.end());
    alt_waiting.clear();
    waiting_alts.reset();
}

void WindowInputSource::releaseKeysLetGo(std::vector<DemoEvent>& events) {
    if (held_across.none() && control_keys.none()) {
        return;
    }
    for (std::size_t code = 0; code < held_across.size(); ++code) {
        if ((!held_across[code] && !control_keys[code]) ||
            sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(code))) {
            continue;
        }
        // A switching key whose release went to the old window is up: the next press
        // switches. Its release, should it come to the new one all the same, is no news.
        control_keys[code] = false;
        let_go[code] = true;
        if (held_across[code]) {
            held_across[code] = false;
            held[code] = false;
            events.push_back(keyEvent(static_cast<int>(code), KeyAction::RELEASED));
        }
    }
}

void WindowInputSource::setFullscreenKey(Key key) {
    switch_code = -1;
    for (std::size_t code = 0; code < KEY_TABLE.size(); code++) {
        if (key != Key::NO_KEY && KEY_TABLE[code] == key) {
            switch_code = static_cast<int>(code);
        }
    }
}

Key WindowInputSource::translateKey(int sfml_key) {
    if (sfml_key < 0 || sfml_key >= static_cast<int>(KEY_TABLE.size())) {
        return Key::NO_KEY;
    }
    return KEY_TABLE[static_cast<std::size_t>(sfml_key)];
}

}  // namespace tw
