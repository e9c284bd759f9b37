/*
 * Collects the input of one frame and turns it into engine events. pollInput() takes the sources
 * in a fixed order: the window's queue, the terminal, the demo's events that are due, then input
 * queued through queueInput(). Window and terminal input passes through arrived(), which lets a
 * playing demo shut it out; the other two go straight to deliver(), where an event is recorded,
 * then sent to the world or turned into game over. The recorder and the demo are borrowed
 * pointers, so they must stay alive while set here.
 */
#include "InputManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <array>

#include "Demo.h"
#include "DemoRecorder.h"
#include "DisplayManager.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "LogManager.h"
#include "TerminalInput.h"
#include "WorldManager.h"

namespace tw {

namespace {

// Indexed by SFML's key code, A (0) to Pause (100).
using KeyTable = std::array<Key, sf::Keyboard::KeyCount>;

// Works only while the engine's keys of a run have consecutive values in SFML's order:
// offset(Key::A, 2) must be the key C.
constexpr Key offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

constexpr KeyTable makeKeyTable() {
    KeyTable table{};
    // Value-initialised entries hold the key whose value is 0, which need not be NO_KEY, so the
    // fill comes first and codes not set below keep NO_KEY.
    for (Key& key : table) {
        key = Key::NO_KEY;
    }
    for (int i = 0; i <= sf::Keyboard::Z - sf::Keyboard::A; ++i) {
        table[sf::Keyboard::A + i] = offset(Key::A, i);
    }
    // SFML counts the digits from 0, the engine along the keyboard row from 1.
    for (int i = 1; i <= 9; ++i) {
        // For i = 3, SFML's Num3 becomes DIGIT1 plus 2 steps. Zero comes after 9 on the keyboard
        // row, so it is set on its own.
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

DemoEvent keyEvent(int code, KeyAction action) {
    DemoEvent event;
    event.kind = DemoEvent::Kind::KEYBOARD;
    event.key = InputManager::translateKey(code);
    event.key_action = action;
    return event;
}

// Cells from the window's top-left corner: the view corner is not added.
DemoEvent mouseEvent(MouseAction action, MouseButton button, int pixel_x, int pixel_y) {
    const DisplayManager& display = DisplayManager::getInstance();
    DemoEvent event;
    event.kind = DemoEvent::Kind::MOUSE;
    event.mouse_action = action;
    event.button = button;
    // The cast comes before the division so that fractions of a cell survive: pixel 25 with cells
    // 10 wide gives 2.5, not 2.
    event.position = Vector(static_cast<float>(pixel_x) / display.getCellWidth(),
                            static_cast<float>(pixel_y) / display.getCellHeight());
    return event;
}

}  // namespace

InputManager::InputManager() {
    setType("InputManager");
}

// Defaulted here, where TerminalInput is a complete type, as the unique_ptr must be able to delete
// it.
InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    const DisplayManager& display = DisplayManager::getInstance();
    if (!display.isStarted()) {
        return -1;
    }
    // A headless display has no window and no keys to repeat.
    if (display.getRenderWindow() != nullptr) {
        display.getRenderWindow()->setKeyRepeatEnabled(true);
    }
    if (display.getTerminal() != nullptr) {
        terminal_input = std::make_unique<TerminalInput>(*display.getTerminal());
    }
    return Manager::startUp();
}

void InputManager::shutDown() {
    sf::RenderWindow* window = DisplayManager::getInstance().getRenderWindow();
    if (window != nullptr) {
        window->setKeyRepeatEnabled(false);
    }
    terminal_input.reset();
    Manager::shutDown();
}

void InputManager::setRecorder(DemoRecorder* new_recorder) {
    recorder = new_recorder;
}

void InputManager::setDemo(const Demo* new_demo) {
    demo = new_demo;
    // Playback restarts from the first event, even when the same demo is set again.
    next_demo_event = 0;
}

void InputManager::queueInput(const DemoEvent& event) {
    queued.push_back(event);
}

void InputManager::pollInput() {
    const int step = GameManager::getInstance().getStepCount();
    sf::RenderWindow* window = DisplayManager::getInstance().getRenderWindow();
    LogManager& log = LogManager::getInstance();
    sf::Event event;
    while (window != nullptr && window->pollEvent(event)) {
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
            case sf::Event::MouseButtonPressed:
                log.writeLog(1, "IM: Event Recieved - MouseButtonPressed\n");
                input = mouseEvent(MouseAction::PRESSED, translateButton(event.mouseButton.button),
                                   event.mouseButton.x, event.mouseButton.y);
                break;
            default:
                log.writeLog(1, "IM: Event Recieved - UNKNOWN\n");
                // Continues the while loop, so an event of no interest does not reach arrived().
                // Mouse button releases end up here too.
                continue;
        }
        arrived(input, step);
    }
    if (terminal_input) {
        std::vector<DemoEvent> typed;
        terminal_input->pollEvents(typed);
        for (DemoEvent& input : typed) {
            arrived(input, step);
        }
    }

    if (demo != nullptr) {
        const std::vector<DemoEvent>& events = demo->getEvents();
        // Events must be in ascending step order, as the first one still in the future ends the
        // loop. Using <= catches up on steps that had no poll: at step 7, waiting events for steps
        // 5 and 7 go out and one for step 8 stays.
        while (next_demo_event < events.size() && events[next_demo_event].step <= step) {
            deliver(events[next_demo_event++]);
        }
        // Tested after the deliveries, so events on the end step itself still go out before the
        // game is told to stop.
        if (step >= demo->getEndStep()) {
            GameManager::getInstance().setGameOver();
        }
    }

    // Anything queued while these are delivered waits for the next frame.
    std::vector<DemoEvent> batch;
    batch.swap(queued);
    // The swap left queued empty, so an object that calls queueInput() while handling an event
    // appends to a different vector from the one walked here, whose iterators stay valid.
    for (DemoEvent& input : batch) {
        input.step = step;
        deliver(input);
    }

    if (recorder != nullptr) {
        recorder->flush();
    }
}

void InputManager::arrived(DemoEvent& input, int step) {
    input.step = step;
    // A demo stands in for the player's keys and mouse, but the player can still stop it.
    if (demo == nullptr || input.kind == DemoEvent::Kind::CLOSE) {
        deliver(input);
    } else if (input.kind == DemoEvent::Kind::KEYBOARD && input.key == Key::ESCAPE) {
        // While a demo plays, the player's other input is dropped and not recorded; Escape ends
        // the game without an event for the objects.
        GameManager::getInstance().setGameOver();
    }
}

void InputManager::deliver(const DemoEvent& input) {
    // Written before the objects react, so a recording holds events in delivery order, demo events
    // and queued input included.
    if (recorder != nullptr) {
        recorder->write(input);
    }
    switch (input.kind) {
        case DemoEvent::Kind::KEYBOARD: {
            EventKeyboard event;
            event.setKey(input.key);
            event.setAction(input.key_action);
            (void)WorldManager::getInstance().onEvent(&event);
            break;
        }
        case DemoEvent::Kind::MOUSE: {
            EventMouse event;
            event.setAction(input.mouse_action);
            event.setButton(input.button);
            event.setPosition(input.position);
            (void)WorldManager::getInstance().onEvent(&event);
            break;
        }
        case DemoEvent::Kind::CLOSE:
            GameManager::getInstance().setGameOver();
            break;
    }
}

Key InputManager::translateKey(int sfml_key) {
    // SFML gives a key it can't name the code -1. The signed test must come before the cast, which
    // would turn -1 into a huge index.
    if (sfml_key < 0 || sfml_key >= static_cast<int>(KEY_TABLE.size())) {
        return Key::NO_KEY;
    }
    return KEY_TABLE[static_cast<std::size_t>(sfml_key)];
}

}  // namespace tw
