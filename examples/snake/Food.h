#pragma once

#include <tallowick/Object.h>
#include <tallowick/Random.h>

namespace snake {

// A bite to eat. Eaten, it moves to a free cell of the arena.
class Food : public tw::Object {
public:
    explicit Food(tw::Vector position);

    void moveAway();

private:
    // Its own sequence, so that the same game always puts the food in the same places.
    tw::Random random;
};

}  // namespace snake
