#pragma once

#include <tallowick/Object.h>

#include <vector>

namespace snake {

// The snake's head, which steers, and the body it drags behind. It moves one cell every
// few frames; eating food makes it a segment longer, and running into a wall or its own
// body ends the game.
class Snake : public tw::Object {
public:
    explicit Snake(tw::Vector start);

    int eventHandler(const tw::Event* event) override;

    int getLength() const { return static_cast<int>(body.size()) + 1; }

private:
    void steer(tw::Vector new_heading);
    void move();
    void die(const char* obstacle);

    tw::Vector heading = tw::Vector(1, 0);
    // The heading of the last move: a turn back onto the body is refused.
    tw::Vector moved = tw::Vector(1, 0);
    std::vector<tw::Object*> body;
    // Segments still to grow: the snake starts five cells long.
    int growth = 4;
    int frames = 0;
    int points = 0;
    bool dead = false;
};

}  // namespace snake
