#include "Music.h"

#include <utility>
#include <vector>

#include "AudioDevice.h"
#include "AudioFile.h"
#include "FadingSound.h"
#include "Mixer.h"

namespace tw {

// The whole track, decoded at load: the game's tracks are short, and played from
// memory a stop can fade out at once rather than after what a stream has queued.
struct Music::Impl : FadingSound {};

Music::Music() = default;
Music::~Music() = default;

// The file is decoded with or without a device, so a bad track fails either way;
// without one nothing is kept, since nothing will play it.
int Music::load(const std::string& filename) {
    AudioFile file;
    std::vector<sf::Int16> samples;
    if (!file.open(filename) || !file.readAll(samples)) {
        return -1;
    }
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

void Music::play(bool loop) {
    if (impl == nullptr) {
        return;
    }
    impl->play(loop);
}

void Music::stop() {
    if (impl != nullptr) {
        impl->stop();
    }
}

void Music::pause() {
    if (impl != nullptr) {
        impl->pause();
    }
}

void Music::resume() {
    if (impl != nullptr) {
        impl->resume();
    }
}

void Music::setVolume(int new_volume) {
    volume = Mixer::clamp(new_volume);
    if (impl != nullptr) {
        impl->setVolume(volume);
    }
}

void Music::setLabel(std::string new_label) {
    label = std::move(new_label);
}

}  // namespace tw
