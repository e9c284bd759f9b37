#include "InputManager.h"

#include "DisplayManager.h"

// Placeholder until the SFML input lands.
namespace tw {

InputManager::InputManager() { setType("InputManager"); }

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    if (!DisplayManager::getInstance().isStarted()) {
        return -1;
    }
    return Manager::startUp();
}

void InputManager::shutDown() { Manager::shutDown(); }
void InputManager::pollInput() {}
Key InputManager::translateKey(int) { return Key::NO_KEY; }

}  // namespace tw
