#pragma once

#include "ViewObject.h"

// A fixed marker three rows above the middle row, the height from which the tower
// scrolls four times as fast. Gone on the first step after the game has ended.
class FastScrollBar : public tw::ViewObject {
public:
    FastScrollBar();

    // 1 for steps, 0 for everything else.
    int eventHandler(const tw::Event* event) override;
    // The sprite, drawn as a plain object.
    int draw() override;
};
