#pragma once

#include <tallowick/Object.h>

namespace snake {

// The end of a game, over the arena as it was: the points go to standard output.
// Space clears the arena for the title screen, Escape quits.
class GameOver : public tw::Object {
public:
    explicit GameOver(int points);

    int eventHandler(const tw::Event* event) override;
};

}  // namespace snake
