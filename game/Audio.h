#pragma once

#include <string>

namespace tw {
class Music;
class Sound;
}  // namespace tw

// The game's sounds and tracks by label. A label that is not registered gives null,
// and silence; stopping null does nothing.

// Starts the track of that label looping.
tw::Music* startMusic(const std::string& label);
void stopMusic(tw::Music* music);

// Plays the sound of that label once.
tw::Sound* playSound(const std::string& label);
void stopSound(tw::Sound* sound);
