#include "Sound.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <utility>

#include "AudioDevice.h"

namespace tw {

namespace {

// Without a device the samples are still decoded, in small pieces, so that a file
// sf::SoundBuffer would refuse (missing, not audio, or cut short) fails here too.
bool decodesWhole(const std::string& filename) {
    sf::InputSoundFile file;
    if (!file.openFromFile(filename)) {
        return false;
    }
    sf::Int16 samples[4096];
    sf::Uint64 decoded = 0;
    sf::Uint64 count = 0;
    while ((count = file.read(samples, sizeof samples / sizeof samples[0])) > 0) {
        decoded += count;
    }
    return decoded == file.getSampleCount();
}

}  // namespace

// The player refers to the buffer beside it, and is destroyed first.
struct Sound::Impl {
    sf::SoundBuffer buffer;
    sf::Sound player;
};

Sound::Sound() = default;
Sound::~Sound() = default;

int Sound::load(const std::string& filename) {
    if (!AudioDevice::isAvailable()) {
        return decodesWhole(filename) ? 0 : -1;
    }
    auto loaded = std::make_unique<Impl>();
    if (!loaded->buffer.loadFromFile(filename)) {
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
