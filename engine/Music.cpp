#include "Music.h"

#include <SFML/Audio/Music.hpp>
#include <utility>

#include "AudioDevice.h"
#include "AudioFile.h"

namespace tw {

struct Music::Impl {
    sf::Music stream;
};

Music::Music() = default;
Music::~Music() = default;

// The file is checked before sf::Music opens it, with or without a device, so a bad
// track fails either way; without one nothing is kept, since nothing will stream it.
int Music::load(const std::string& filename) {
    AudioFile file;
    if (!file.open(filename)) {
        return -1;
    }
    if (!AudioDevice::isAvailable()) {
        return 0;
    }
    auto opened = std::make_unique<Impl>();
    if (!opened->stream.openFromFile(filename)) {
        return -1;
    }
    impl = std::move(opened);
    return 0;
}

void Music::play(bool loop) {
    if (impl == nullptr) {
        return;
    }
    impl->stream.setLoop(loop);
    impl->stream.play();
}

void Music::stop() {
    if (impl != nullptr) {
        impl->stream.stop();
    }
}

void Music::setLabel(std::string new_label) {
    label = std::move(new_label);
}

}  // namespace tw
