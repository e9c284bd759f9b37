#pragma once

#include "Object.h"

namespace tw {
class Music;
}
class Modifier;
class Points;
class ShakeController;

// The one object that runs a game and holds what its pieces share. Created on the
// heap by the first getInstance(), when the player first starts a game, together
// with the shake controller; both then stay in the world, between games too, until
// the engine shuts down.
class GameController : public tw::Object {
public:
    static GameController& getInstance();
    // The controller without making one: null before the first game, and once the
    // world's shut-down has deleted it.
    static GameController* find();
    ~GameController() override;

    // Sets up and begins a game: the tower base, the points, the game music, the
    // "start" event, the warning, the fast-scroll bar and the first crate.
    void startGame();
    // Called on each "stack" event once the stacked crate is the top: faster scroll,
    // one more crate, perhaps a modifier, a jolt, and the next crate.
    void nextCrate();
    // Called by a crate that left the world as a miss or as the top: stops the game
    // and puts up the end screen.
    void endGame();
    // Called by the end screen as it deletes the game's pieces: the controller lets go
    // of the top, the points and the modifier, so none points at a deleted object.
    void forgetPieces();

    // 1 for steps, "stack" events and every keyboard event; the release of Escape ends
    // the run on any screen, and P pauses or resumes a game in progress.
    int eventHandler(const tw::Event* event) override;
    // Draws nothing.
    int draw() override { return 0; }

    float getScrollSpeed() const { return scrollSpeed; }
    bool isFastScroll() const { return fastScroll; }
    int getCrateCount() const { return crateCount; }
    bool isGameEnded() const { return gameEnded; }
    // While the game runs, the object a dropping crate must touch to stack. Once it
    // has ended, until the end screen is left, this may be a deleted crate: compare it,
    // never read through it.
    tw::Object* getTop() const { return top; }
    void setTop(tw::Object* object) { top = object; }
    Modifier* getModifier() const { return modifier; }
    void setModifier(Modifier* new_modifier) { modifier = new_modifier; }
    Points* getPoints() const { return points; }
    ShakeController* getShaker() const { return shaker; }

    // What one game leaves for the next: kept aside around a game that must leave no
    // trace, as the attract mode's.
    struct Carried {
        bool gameEnded = false;
        int lastModifierKind = 2;
    };
    Carried getCarried() const;
    void setCarried(const Carried& carried);

private:
    GameController();

    // Fast scroll on and off as the top crosses the middle row, and the scenery.
    void stepGame();
    static void retireWaitingScenery(const tw::Object* newest);
    void startModifier();

    float scrollSpeed = 0.0f;
    bool fastScroll = false;
    int crateCount = 0;
    bool gameEnded = false;
    tw::Object* top = nullptr;
    Points* points = nullptr;
    tw::Music* music = nullptr;
    Modifier* modifier = nullptr;
    // Not reset between games: no two modifiers in a row share a kind, and the
    // first after start-up is never Windowed.
    int lastModifierKind = Carried().lastModifierKind;
    ShakeController* shaker = nullptr;
};
