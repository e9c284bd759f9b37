#pragma once

#include <string>

#include "ViewObject.h"

namespace tw {
class Music;
}

// The prize the final points won, with the prize music; releasing Space returns to
// the start screen.
class PrizeScreen : public tw::ViewObject {
public:
    explicit PrizeScreen(int final_points);

    // The label of the prize sprite for these points.
    static const char* prizeFor(int final_points);

    // 1 for the release of Space that leaves the screen; 0 for everything else.
    int eventHandler(const tw::Event* event) override;
    // The sprite, drawn as a plain object, and the best score below it.
    int draw() override;

private:
    tw::Music* music = nullptr;
    // "Best: 450", and "New best!" when this game set it; empty without a best score.
    std::string best;
    std::string new_best;
};
