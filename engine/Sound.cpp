#include "Sound.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <utility>
#include <vector>

#include "AudioDevice.h"
#include "AudioFile.h"

namespace tw {

// The player refers to the buffer beside it, and is destroyed first.
struct Sound::Impl {
    sf::SoundBuffer buffer;
    sf::Sound player;
};

Sound::Sound() = default;
Sound::~Sound() = default;

// The samples are decoded here rather than by sf::SoundBuffer, whose buffer takes the
// length the header claims; without a device they are decoded all the same, so that a
// file that is missing, not audio, or cut short fails either way.
int Sound::load(const std::string& filename) {
    AudioFile file;
    std::vector<sf::Int16> samples;
    if (!file.open(filename) || !file.readAll(samples)) {
        return -1;
    }
    if (!AudioDevice::isAvailable()) {
        return 0;
    }
    auto loaded = std::make_unique<Impl>();
    if (!loaded->buffer.loadFromSamples(samples.data(), samples.size(), file.getChannelCount(),
                                        file.getSampleRate())) {
        return -1;
    }
    loaded->player.setBuffer(loaded->buffer);
    impl = std::move(loaded);
    return 0;
}

void Sound::play(bool loop) {
    if (impl == nullptr) {
        return;
    }
    impl->player.setLoop(loop);
    impl->player.play();
}

void Sound::stop() {
    if (impl != nullptr) {
        impl->player.stop();
    }
}

void Sound::setLabel(std::string new_label) {
    label = std::move(new_label);
}

}  // namespace tw
