#pragma once

#include "ViewObject.h"

namespace tw {
class Music;
}

// The credits, with the prize music; releasing Space returns to the start screen.
class CreditsScreen : public tw::ViewObject {
public:
    CreditsScreen();

    // 1 for the release of Space, 0 for everything else.
    int eventHandler(const tw::Event* event) override;
    // The sprite, drawn as a plain object.
    int draw() override;

private:
    tw::Music* music = nullptr;
};
