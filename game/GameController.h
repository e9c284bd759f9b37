#pragma once

#include "Object.h"

namespace tw {
class Music;
}
class Points;

// The one object that runs a game and holds what its pieces share. Created on the
// heap by the first getInstance(), when the player first starts a game; it then
// stays in the world, between games too, until the engine shuts down.
class GameController : public tw::Object {
public:
    static GameController& getInstance();

    // Sets up and begins a game: the points display, the game music, the "start" event.
    void startGame();

    // 1 for the events it acts on: the release of Escape ends the run on any screen.
    int eventHandler(const tw::Event* event) override;
    // Draws nothing.
    int draw() override { return 0; }

    float getScrollSpeed() const { return scrollSpeed; }
    bool isFastScroll() const { return fastScroll; }
    int getCrateCount() const { return crateCount; }
    bool isGameEnded() const { return gameEnded; }
    tw::Object* getTop() const { return top; }
    void setTop(tw::Object* object) { top = object; }
    Points* getPoints() const { return points; }

private:
    GameController() = default;

    float scrollSpeed = 0.0f;
    bool fastScroll = false;
    int crateCount = 0;
    bool gameEnded = false;
    tw::Object* top = nullptr;
    Points* points = nullptr;
    tw::Music* music = nullptr;
};
