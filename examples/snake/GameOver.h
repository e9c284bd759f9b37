#pragma once

#include "Screen.h"

namespace snake {

// The end of a game, over the arena as it was; the points and what the snake ran into
// go to standard output and the log. Space clears the arena for the title screen.
class GameOver : public Screen {
public:
    GameOver(int points, const char* obstacle);

private:
    void proceed() override;
};

}  // namespace snake
