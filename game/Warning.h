#pragma once

#include "ViewObject.h"

// Flashes while the top of the tower is within five rows of the bottom, once five
// crates have stacked; otherwise it rests on its still frame. Gone on the first step
// after the game has ended.
class Warning : public tw::ViewObject {
public:
    Warning();

    // 1 for steps, 0 for everything else.
    int eventHandler(const tw::Event* event) override;
    // The sprite, drawn as a plain object.
    int draw() override;

    bool isShown() const { return shown; }

private:
    bool shown = false;
    // Once the game has ended the top may be a deleted crate: the last height seen stands in.
    float topY = 0.0f;
};
