#include "GameEnd.h"

#include <string>

#include "AttractMode.h"
#include "Audio.h"
#include "DisplayManager.h"
#include "Frame.h"
#include "GameController.h"
#include "ObjectList.h"
#include "PrizeScreen.h"
#include "Screen.h"
#include "Sprite.h"
#include "WorldManager.h"

namespace {

// What a game leaves behind; the controllers, the cash display and the screens stay.
constexpr const char* GAME_PIECES[] = {
    "Crate",   "TowerBase",     "HighestPoint", "Points",           "Modifier",
    "Warning", "FastScrollBar", "Window",       "BackgroundObject",
};

// In the show any key, Space too, ends the show rather than leading to a prize; the
// show's words are as long as the picture's, so they cover them exactly.
constexpr const char* PRIZE_PROMISE = "SPACE to see your prize";
constexpr const char* SHOW_WORDS = " Any key ends the demo ";

// Writes `words` over `promise` where it stands in the frame, a sprite drawn centred on
// `centre` in `color`.
void coverInFrame(const tw::Frame& frame, tw::Vector centre, tw::Color color,
                  const std::string& promise, const std::string& words) {
    const size_t at = frame.getCharacters().find(promise);
    if (at == std::string::npos) {
        return;
    }
    const auto width = static_cast<size_t>(frame.getWidth());
    const float left = centre.x - static_cast<float>(frame.getWidth() / 2);
    const float top = centre.y - static_cast<float>(frame.getHeight() / 2);
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    for (size_t i = 0; i < words.size(); i++) {
        const tw::Vector cell(left + static_cast<float>(at % width + i),
                              top + static_cast<float>(at / width));
        display.drawCharacter(cell, words[i], color);
    }
}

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
        // Comes before the marking, so the controller holds no pointer to a piece that is about to
        // go.
        controller->forgetPieces();
    }
    tw::WorldManager& world = tw::WorldManager::getInstance();
    const tw::ObjectList objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        // Pieces are found by type string: a new kind of game object has to be named in
        // GAME_PIECES, or it outlives its game.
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
    // The controller sets finalPoints right after constructing this screen; without that call the
    // prize would be picked for 0 points.
    new PrizeScreen(finalPoints);
    tw::WorldManager::getInstance().markForDeletion(this);
    return 1;
}

int GameEnd::draw() {
    const tw::Animation shown = getAnimation();
    const int result = drawWithBoundKeys(*this);
    const tw::Sprite* sprite = shown.getSprite();
    const tw::Frame* frame = sprite != nullptr ? sprite->frameAt(shown.getIndex()) : nullptr;
    if (AttractMode::isShowing() && frame != nullptr) {
        coverInFrame(*frame, getPosition(), sprite->getColor(), PRIZE_PROMISE, SHOW_WORDS);
    }
    return result;
}
