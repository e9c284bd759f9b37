#pragma once

#include <tallowick/Object.h>

namespace snake {

// The start: the title and how to play. Space starts a game, Escape quits.
class TitleScreen : public tw::Object {
public:
    TitleScreen();

    int eventHandler(const tw::Event* event) override;
};

}  // namespace snake
