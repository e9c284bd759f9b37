#pragma once

#include "Object.h"

enum class CrateState : int {
    Swinging = 0,
    Dropping = 1,
    Stacked = 2,
};

// The piece the player plays with: it swings along a row near the top, falls when
// Space is pressed, and either lands on the top of the tower and joins it, or falls
// out of the world and ends the game.
class Crate : public tw::Object {
public:
    Crate();

    // Handles steps, collisions, the drop key and leaving the world; 0 for other events.
    int eventHandler(const tw::Event* event) override;

    // Called on every step: the swing, the fall or the scroll, by state.
    void stepMotion();
    // Joins the tower and tells every object with a "stack" event.
    void stack();

    CrateState getState() const { return state; }
    float getSpan() const { return span; }
    float getPhase() const { return phase; }
    float getSwingStep() const { return swingStep; }

private:
    // The sprite's width plus one: the swing keeps span / 2 from each side.
    float span = 1.0f;
    CrateState state = CrateState::Swinging;
    // One full swing (left, right, left) per 1.0; it only grows.
    float phase = 0.0f;
    float swingStep = 0.0f;
};
