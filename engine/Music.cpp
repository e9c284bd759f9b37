#include "Music.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <utility>

#include "AudioDevice.h"

namespace tw {

struct Music::Impl {
    sf::Music stream;
};

Music::Music() = default;
Music::~Music() = default;

// Without a device the file is still opened as sf::Music would open it, so a bad
// track fails the same way; nothing is kept since nothing will stream it.
int Music::load(const std::string& filename) {
    if (!AudioDevice::isAvailable()) {
        sf::InputSoundFile file;
        return file.openFromFile(filename) ? 0 : -1;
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
