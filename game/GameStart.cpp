/*
 * Puts up the menu picture with its music and turns a key release into a move: to a game, the
 * credits, the settings or the end of the run. Each hand-over stops the music, brings up what
 * follows and marks this object for deletion, in that order.
 */
#include "GameStart.h"

#include "Audio.h"
#include "Constants.h"
#include "CreditsScreen.h"
#include "GameController.h"
#include "GameManager.h"
#include "Screen.h"
#include "SettingsScreen.h"
#include "WorldManager.h"

GameStart::GameStart() {
    setUpScreen(*this, "game-start", "GameStart");
    music = startMusic("menu-music");
}

int GameStart::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return 0;
    }
    switch (leavingKey(*this, event)) {
        case tw::Key::SPACE:
            stopMusic(music);
            GameController::getInstance().startGame();
            // Once marked, leavingKey() answers NO_KEY, so a second release in the same frame
            // cannot start another game.
            tw::WorldManager::getInstance().markForDeletion(this);
            break;
        case tw::Key::ESCAPE:
            tw::GameManager::getInstance().setGameOver();
            break;
        case tw::Key::C:
            openCredits();
            break;
        case tw::Key::O:
            stopMusic(music);
            new SettingsScreen;
            tw::WorldManager::getInstance().markForDeletion(this);
            break;
        default:
            break;
    }
    return 1;
}

int GameStart::draw() {
    return drawWithBoundKeys(*this);
}

void GameStart::openCredits() {
    stopMusic(music);
    new CreditsScreen;
    tw::WorldManager::getInstance().markForDeletion(this);
}
