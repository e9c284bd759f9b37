#include "GameEnd.h"

#include <string>

#include "Audio.h"
#include "GameController.h"
#include "ObjectList.h"
#include "PrizeScreen.h"
#include "Screen.h"
#include "WorldManager.h"

namespace {

// What a game leaves behind; the controllers, the cash display and the screens stay.
constexpr const char* GAME_PIECES[] = {
    "Crate",   "TowerBase",     "HighestPoint", "Points",           "Modifier",
    "Warning", "FastScrollBar", "Window",       "BackgroundObject",
};

bool isGamePiece(const std::string& type) {
    for (const char* piece : GAME_PIECES) {
        if (type == piece) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameEnd::GameEnd() {
    explodeSound = playSound("crate-explode");
    setUpScreen(*this, "game-over", "GameEnd");
}

GameEnd::~GameEnd() {
    // At the engine's shut-down the controller may already be gone.
    if (GameController* controller = GameController::find()) {
        controller->forgetPieces();
    }
    tw::WorldManager& world = tw::WorldManager::getInstance();
    const tw::ObjectList objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        if (isGamePiece(objects.at(i)->getType())) {
            world.markForDeletion(objects.at(i));
        }
    }
}

int GameEnd::eventHandler(const tw::Event* event) {
    if (leavingKey(*this, event) != tw::Key::SPACE) {
        return 0;
    }
    stopSound(explodeSound);
    new PrizeScreen(finalPoints);
    tw::WorldManager::getInstance().markForDeletion(this);
    return 1;
}

int GameEnd::draw() {
    return drawWithBoundKeys(*this);
}
