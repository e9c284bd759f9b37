#pragma once

#include "ViewObject.h"

namespace tw {
class Sound;
}

// The end screen, put up by the controller when a game is lost, with its explosion.
// Releasing Space leads to the prize for the final points; deleting the end screen
// clears the finished game's pieces out of the world.
class GameEnd : public tw::ViewObject {
public:
    GameEnd();
    // Marks every piece of the finished game, so the deletion pass that deletes the
    // end screen deletes them too.
    ~GameEnd() override;

    // 1 for the release of Space that leaves the screen; 0 for everything else.
    int eventHandler(const tw::Event* event) override;
    // The sprite, drawn as a plain object; under the attract mode's show, with the
    // show's own words where the picture promises a prize for Space.
    int draw() override;

    void setFinalPoints(int points) { finalPoints = points; }
    int getFinalPoints() const { return finalPoints; }

private:
    int finalPoints = 0;
    tw::Sound* explodeSound = nullptr;
};
