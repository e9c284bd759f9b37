#pragma once

#include <string>

#include "EventKeyboard.h"
#include "ViewObject.h"

namespace tw {
class Event;
class Music;
}  // namespace tw

// What the full-screen pictures share: a centred sprite, a looping track, and
// moving on when a key is released.

// Gives the screen its sprite and type and centres it in the view at the top altitude.
void setUpScreen(tw::ViewObject& screen, const std::string& sprite, const std::string& type);

// Starts the track of that label looping; null, and silence, when there is none.
tw::Music* startMusic(const std::string& label);
void stopMusic(tw::Music* music);

// The key released by a keyboard event, or NO_KEY for a press or any other event.
tw::Key releasedKey(const tw::Event* event);
