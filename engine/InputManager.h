#pragma once

#include "EventKeyboard.h"
#include "Manager.h"

namespace tw {

// Turns the window's events into keyboard and mouse events for every object.
// startUp() needs a started display manager (else -1) and turns key repeat on;
// shutDown() turns it off. Started and stopped by the game manager.
class InputManager : public Manager {
public:
    static InputManager& getInstance();

    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Called once per frame by the game loop: drains the window's event queue.
    void pollInput();

    // Maps an SFML key code to the engine's key; codes without an engine key give NO_KEY.
    static Key translateKey(int sfml_key);

private:
    InputManager();
};

}  // namespace tw
