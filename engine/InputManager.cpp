#include "InputManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <array>

#include "DisplayManager.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "LogManager.h"
#include "WorldManager.h"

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

void deliverKey(int code, KeyAction action) {
    EventKeyboard event;
    event.setKey(InputManager::translateKey(code));
    event.setAction(action);
    (void)WorldManager::getInstance().onEvent(&event);
}

// Cells from the window's top-left corner: the view corner is not added.
void deliverMouse(MouseAction action, MouseButton button, int pixel_x, int pixel_y) {
    const DisplayManager& display = DisplayManager::getInstance();
    EventMouse event;
    event.setAction(action);
    event.setButton(button);
    event.setPosition(Vector(static_cast<float>(pixel_x) / display.getCellWidth(),
                             static_cast<float>(pixel_y) / display.getCellHeight()));
    (void)WorldManager::getInstance().onEvent(&event);
}

}  // namespace

InputManager::InputManager() {
    setType("InputManager");
}

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    const DisplayManager& display = DisplayManager::getInstance();
    if (!display.isStarted()) {
        return -1;
    }
    display.getRenderWindow()->setKeyRepeatEnabled(true);
    return Manager::startUp();
}

void InputManager::shutDown() {
    sf::RenderWindow* window = DisplayManager::getInstance().getRenderWindow();
    if (window != nullptr) {
        window->setKeyRepeatEnabled(false);
    }
    Manager::shutDown();
}

void InputManager::pollInput() {
    sf::RenderWindow* window = DisplayManager::getInstance().getRenderWindow();
    if (window == nullptr) {
        return;
    }
    LogManager& log = LogManager::getInstance();
    sf::Event event;
    while (window->pollEvent(event)) {
        switch (event.type) {
            case sf::Event::Closed:
                log.writeLog(1, "IM: Event Recieved - Closed\n");
                GameManager::getInstance().setGameOver();
                break;
            case sf::Event::KeyPressed:
                log.writeLog(1, "IM: Event Recieved - KeyPressed\n");
                deliverKey(event.key.code, KeyAction::PRESSED);
                break;
            case sf::Event::KeyReleased:
                log.writeLog(1, "IM: Event Recieved - KeyReleased\n");
                deliverKey(event.key.code, KeyAction::RELEASED);
                break;
            case sf::Event::MouseMoved:
                log.writeLog(1, "IM: Event Recieved - MouseMoved\n");
                deliverMouse(MouseAction::MOVED, MouseButton::NO_BUTTON, event.mouseMove.x,
                             event.mouseMove.y);
                break;
            case sf::Event::MouseButtonPressed:
                log.writeLog(1, "IM: Event Recieved - MouseButtonPressed\n");
                deliverMouse(MouseAction::PRESSED, translateButton(event.mouseButton.button),
                             event.mouseButton.x, event.mouseButton.y);
                break;
            default:
                log.writeLog(1, "IM: Event Recieved - UNKNOWN\n");
                break;
        }
    }
}

Key InputManager::translateKey(int sfml_key) {
    if (sfml_key < 0 || sfml_key >= static_cast<int>(KEY_TABLE.size())) {
        return Key::NO_KEY;
    }
    return KEY_TABLE[static_cast<std::size_t>(sfml_key)];
}

}  // namespace tw
