#include "PrizeScreen.h"

#include "AttractMode.h"
#include "Audio.h"
#include "Banner.h"
#include "BestScore.h"
#include "Screen.h"
#include "WorldManager.h"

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
    // The attract mode's games touch no best score.
    if (AttractMode::isShowing()) {
        return;
    }
    BestScore& record = BestScore::getInstance();
    if (record.offer(final_points, prizeFor(final_points))) {
        new_best = "New best!";
    }
    if (record.hasBest()) {
        best = "Best: " + std::to_string(record.getPoints());
    }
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

// Below the picture, which takes rows 1 to 21, at the points display's place of the game
// just played: beside the prize, covering none of it.
int PrizeScreen::draw() {
    const int result = drawWithBoundKeys(*this);
    const tw::Box view = tw::WorldManager::getInstance().getView();
    const float column = static_cast<float>(static_cast<int>(view.getHorizontal() * 5 / 6));
    const float row = view.getVertical() - 2;
    drawText(best, tw::Vector(column, row), tw::Color::YELLOW);
    drawText(new_best, tw::Vector(column, row + 1), tw::Color::YELLOW);
    return result;
}
