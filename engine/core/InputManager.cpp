#include "InputManager.h"

#include <utility>

#include "Backends.h"
#include "DemoRecorder.h"
#include "DisplayManager.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "InputSource.h"
#include "WorldManager.h"

namespace tw {

InputManager::InputManager() : player(makePlayerInput()) {
    setType("InputManager");
}

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    DisplayManager& display = DisplayManager::getInstance();
    if (!display.isStarted()) {
        return -1;
    }
    display.setKeyRepeatEnabled(true);
    player->startUp(display);
    keys_down.fill(false);
    return Manager::startUp();
}

void InputManager::shutDown() {
    DisplayManager::getInstance().setKeyRepeatEnabled(false);
    player->shutDown();
    // A source or recorder set for one run must not be reached after its owner is gone.
    source = nullptr;
    recorder = nullptr;
    queued.clear();
    keys_down.fill(false);
    Manager::shutDown();
}

void InputManager::setSource(InputSource* new_source) {
    source = new_source;
    // The old source will never say when the keys held in it go up.
    keys_down.fill(false);
}

bool InputManager::isKeyDown(Key key) const {
    const auto index = static_cast<unsigned int>(key);
    return index < keys_down.size() && keys_down[index];
}

InputSource& InputManager::getPlayerSource() {
    return player->source();
}

void InputManager::setRecorder(DemoRecorder* new_recorder) {
    recorder = new_recorder;
}

void InputManager::pollInput() {
    const int step = GameManager::getInstance().getStepCount();
    frame_events.clear();
    InputSource& from = source != nullptr ? *source : getPlayerSource();
    from.poll(step, frame_events);
    for (DemoEvent& input : frame_events) {
        input.step = step;
        // The player may end the show, and with it the function.
        if (show_player && input.kind != DemoEvent::Kind::CLOSE) {
            const std::function<void(const DemoEvent&)> player = show_player;
            player(input);
        } else {
            deliver(input);
        }
    }

    // Anything queued while the queue is delivered waits for the next frame.
    std::vector<DemoEvent> batch;
    batch.swap(queued);
    for (DemoEvent& input : batch) {
        input.step = step;
        deliver(input);
    }
    if (recorder != nullptr) {
        recorder->flush();
    }
}

void InputManager::queueInput(const DemoEvent& event) {
    queued.push_back(event);
}

void InputManager::setShow(std::function<void(const DemoEvent&)> player) {
    show_player = std::move(player);
    // What the show queued is not the player's.
    queued.clear();
}

void InputManager::setFocusLossHandler(std::function<void()> handler) {
    focus_loss_handler = std::move(handler);
}

void InputManager::setFullscreenKey(Key key) {
    player->setFullscreenKey(key);
}

void InputManager::loseFocus() {
    if (source != nullptr && !source->isPlayers()) {
        return;
    }
    // The window will not say when the keys held as it lost the focus go up.
    keys_down.fill(false);
    if (focus_loss_handler) {
        focus_loss_handler();
    }
}

void InputManager::deliver(const DemoEvent& input) {
    if (recorder != nullptr && !show_player) {
        recorder->write(input);
    }
    switch (input.kind) {
        case DemoEvent::Kind::KEYBOARD: {
            const auto index = static_cast<unsigned int>(input.key);
            if (index < keys_down.size()) {
                keys_down[index] = input.key_action == KeyAction::PRESSED;
            }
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

}  // namespace tw
