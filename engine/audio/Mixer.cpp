#include "Mixer.h"

#include <SFML/Audio/Listener.hpp>
#include <algorithm>

namespace tw {

int Mixer::master_volume = Mixer::MAX_VOLUME;
bool Mixer::muted = false;

int Mixer::clamp(int volume) {
    return std::clamp(volume, MIN_VOLUME, MAX_VOLUME);
}

void Mixer::setMasterVolume(int volume) {
    master_volume = clamp(volume);
    apply();
}

int Mixer::getMasterVolume() {
    return master_volume;
}

void Mixer::setMuted(bool new_muted) {
    muted = new_muted;
    apply();
}

bool Mixer::isMuted() {
    return muted;
}

// The listener's gain scales everything mixed, fades included, so no sound needs to
// know of it; SFML keeps the value for a device that opens later.
void Mixer::apply() {
    sf::Listener::setGlobalVolume(muted ? 0.0f : static_cast<float>(master_volume));
}

}  // namespace tw
