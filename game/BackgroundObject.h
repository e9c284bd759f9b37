#pragma once

#include "Object.h"

enum class BackgroundKind : int {
    Star = 0,
    Planet = 1,
};

// A star or a planet drifting down behind the tower at a fraction of the scroll
// speed, so that the tower seems to rise past a distant sky.
class BackgroundObject : public tw::Object {
public:
    // Enters just above the world at a random column. Another kind than the two is
    // logged and left invisible and still.
    explicit BackgroundObject(int kind);

    // Steps set its speed; leaving the world deletes it; other events go to Object's handler.
    int eventHandler(const tw::Event* event) override;
    // With reduced motion a star is not drawn: a field of them streaming past is the
    // most motion on the screen. It moves all the same, as the game's rules have it.
    int draw() override;

    int getKind() const { return kind; }
    float getSpeedFactor() const { return speedFactor; }

private:
    int kind;
    float speedFactor = 0.0f;
};
