#pragma once

#include "AudioBackend.h"

namespace tw {

// The process's one audio back end (AudioBackend.h), chosen once, at the first question,
// which Sound and Music ask on their first load: the platform's where it opens a device,
// and otherwise the silent one, which plays nothing and keeps the game going, after one
// warning on standard output. The log names the choice.
class AudioDevice {
public:
    AudioDevice() = delete;

    static AudioBackend& backend();

    // The Mixer's master volume, 0 while muted: to the back end at once when it is open,
    // and when it opens otherwise.
    static void setMasterVolume(int volume);
};

}  // namespace tw
