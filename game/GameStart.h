#pragma once

#include "ViewObject.h"

namespace tw {
class Music;
}

// The start screen: Space starts a game, C opens the credits, O the settings, Escape
// quits. Acts on
// key releases. Plays the menu music while it is up.
class GameStart : public tw::ViewObject {
public:
    GameStart();

    // 1 for every keyboard event, 0 for all others.
    int eventHandler(const tw::Event* event) override;
    // The sprite, drawn as a plain object.
    int draw() override;

    void openCredits();

private:
    tw::Music* music = nullptr;
};
