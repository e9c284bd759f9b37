#pragma once

#include <string>

#include "EventKeyboard.h"
#include "ViewObject.h"

namespace tw {
class Event;
class Music;
}  // namespace tw

// What the full-screen pictures share: a centred sprite, and moving on when a key
// is released.

// Gives the screen its sprite and type and centres it in the view at the top altitude;
// with reduced motion its first frame stays instead of flashing.
void setUpScreen(tw::ViewObject& screen, const std::string& sprite, const std::string& type);

// Draws the screen's sprite with the keys it names ("[SPACE] start", "SPACE to
// return") named as the player bound them: each phrase naming a key is centred anew in
// the spaces around it. 0, or -1 without a sprite.
int drawWithBoundKeys(tw::ViewObject& screen);
// A sprite row with the bound keys' names in place of the default ones.
std::string withBoundKeys(const std::string& row);

// The key released by a keyboard event, or NO_KEY for a press or any other event.
tw::Key releasedKey(const tw::Event* event);

// As releasedKey(), but NO_KEY once the screen has handed over: a screen is marked
// when it leaves and still receives the rest of that frame's keys, and must act on
// at most one of them.
tw::Key leavingKey(const tw::ViewObject& screen, const tw::Event* event);

// Hands over to a new start screen on the release of Space: stops the screen's
// music, creates the start screen and marks this one. 1 when it did, else 0.
int spaceBackToStart(tw::ViewObject& screen, tw::Music* music, const tw::Event* event);
