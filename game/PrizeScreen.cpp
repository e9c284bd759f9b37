#include "PrizeScreen.h"

#include "Audio.h"
#include "Screen.h"

namespace {

struct Prize {
    int below;  // the first row whose bound the points are below wins
    const char* sprite;
};

constexpr Prize PRIZES[] = {
    {10, "prize-nothing"}, {50, "prize-toilet-paper"}, {100, "prize-eggs"},    {150, "prize-socks"},
    {250, "prize-otter"},  {300, "prize-crown"},       {350, "prize-liberty"},
};

}  // namespace

PrizeScreen::PrizeScreen(int final_points) {
    music = startMusic("prize-music");
    setUpScreen(*this, prizeFor(final_points), "PrizeScreen");
}

const char* PrizeScreen::prizeFor(int final_points) {
    for (const Prize& prize : PRIZES) {
        if (final_points < prize.below) {
            return prize.sprite;
        }
    }
    return "prize-cool";
}

int PrizeScreen::eventHandler(const tw::Event* event) {
    return spaceBackToStart(*this, music, event);
}

int PrizeScreen::draw() {
    return Object::draw();
}
