#include "Sound.h"

#include <utility>
#include <vector>

#include "AudioDevice.h"
#include "AudioFile.h"
#include "FadingSound.h"
#include "Mixer.h"
#include "Terminal.h"

namespace tw {

struct Sound::Impl : FadingSound {};

Sound::Sound() = default;
Sound::~Sound() = default;

// The samples are decoded here, in pieces, rather than trusting the length the header
// claims; without a device they are decoded all the same, so that a file that is
// missing, not audio, or cut short fails either way.
int Sound::load(const std::string& filename) {
    AudioFile file;
    std::vector<sf::Int16> samples;
    if (!file.open(filename) || !file.readAll(samples)) {
        return -1;
    }
    // The audio device's threads start with its first player, and keep the signals
    // that belong to the main thread blocked.
    const MainThreadSignalsHeld signals_held;
    if (!AudioDevice::isAvailable()) {
        return 0;
    }
    auto loaded = std::make_unique<Impl>();
    if (!loaded->load(samples, file.getChannelCount(), file.getSampleRate())) {
        return -1;
    }
    loaded->setVolume(volume);
    impl = std::move(loaded);
    return 0;
}

void Sound::play(bool loop) {
    if (impl == nullptr) {
        return;
    }
    impl->play(loop);
}

void Sound::stop() {
    if (impl != nullptr) {
        impl->stop();
    }
}

void Sound::unload() {
    impl.reset();
    label.clear();
    volume = Mixer::MAX_VOLUME;
}

void Sound::setVolume(int new_volume) {
    volume = Mixer::clamp(new_volume);
    if (impl != nullptr) {
        impl->setVolume(volume);
    }
}

void Sound::pause() {
    if (impl != nullptr) {
        impl->pause();
    }
}

void Sound::resume() {
    if (impl != nullptr) {
        impl->resume();
    }
}

void Sound::setLabel(std::string new_label) {
    label = std::move(new_label);
}

}  // namespace tw
