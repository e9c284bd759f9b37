/*
 * Replaces the title picture with a new game's pieces.
 */
#include "TitleScreen.h"

#include <tallowick/WorldManager.h>

#include "Game.h"

namespace snake {

TitleScreen::TitleScreen() : Screen("title") {
    setType("TitleScreen");
}

void TitleScreen::proceed() {
    startGame();
    // Marks this screen alone, so the pieces startGame() has just created stay.
    tw::WorldManager::getInstance().markForDeletion(this);
}

}  // namespace snake
