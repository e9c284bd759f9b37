#include "Mixer.h"

#include <algorithm>

#include "AudioDevice.h"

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

// The back end's gain over every voice, so no sound needs to know of it.
void Mixer::apply() {
    AudioDevice::setMasterVolume(muted ? MIN_VOLUME : master_volume);
}

}  // namespace tw
