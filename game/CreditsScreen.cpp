/*
 * Plays the prize music behind the credits, keeping its handle for spaceBackToStart() to use when
 * Space is released.
 */
#include "CreditsScreen.h"

#include "Audio.h"
#include "Screen.h"

CreditsScreen::CreditsScreen() {
    music = startMusic("prize-music");
    setUpScreen(*this, "credits", "CreditsScreen");
}

int CreditsScreen::eventHandler(const tw::Event* event) {
    return spaceBackToStart(*this, music, event);
}

int CreditsScreen::draw() {
    return drawWithBoundKeys(*this);
}
