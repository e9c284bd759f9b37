#include "AudioSlot.h"

#include <utility>

#include "AudioDevice.h"
#include "AudioFile.h"
#include "Mixer.h"

namespace tw {

// The file is checked here, with or without a device, so a bad file fails either way; the
// device opens with the first file that passes.
int AudioSlot::load(const std::string& filename, Decoding decoding) {
    AudioFile file;
    if (!file.open(filename) || !file.hasSamples()) {
        return -1;
    }
    voice.reset();
    undecoded.clear();
    if (decoding == Decoding::AT_LOAD) {
        return makeVoice(file) ? 0 : -1;
    }
    AudioDevice::backend();
    undecoded = filename;
    return 0;
}

bool AudioSlot::makeVoice(const AudioFile& file) {
    AudioClip clip;
    if (!file.decode(clip)) {
        return false;
    }
    std::unique_ptr<AudioVoice> made = AudioDevice::backend().makeVoice(std::move(clip));
    if (made == nullptr) {
        return false;
    }
    made->setVolume(volume);
    voice = std::move(made);
    return true;
}

void AudioSlot::play(bool loop) {
    if (!undecoded.empty()) {
        AudioFile file;
        // A file that fails now stays silent rather than failing again every play.
        if (file.open(undecoded)) {
            (void)makeVoice(file);
        }
        undecoded.clear();
    }
    if (voice != nullptr) {
        voice->play(loop);
    }
}

void AudioSlot::stop() {
    if (voice != nullptr) {
        voice->stop();
    }
}

void AudioSlot::pause() {
    if (voice != nullptr) {
        voice->pause();
    }
}

void AudioSlot::resume() {
    if (voice != nullptr) {
        voice->resume();
    }
}

void AudioSlot::setVolume(int new_volume) {
    volume = new_volume;
    if (voice != nullptr) {
        voice->setVolume(volume);
    }
}

void AudioSlot::unload() {
    voice.reset();
    undecoded.clear();
    volume = Mixer::MAX_VOLUME;
}

}  // namespace tw
