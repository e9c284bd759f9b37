#pragma once

#include "Screen.h"

namespace snake {

// The start: the title and how to play. Space starts a game.
class TitleScreen : public Screen {
public:
    TitleScreen();

private:
    void proceed() override;
};

}  // namespace snake
