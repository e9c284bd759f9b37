#include "Music.h"

#include <utility>
#include <vector>

#include "AudioDevice.h"
#include "AudioFile.h"
#include "FadingSound.h"
#include "Mixer.h"
#include "Terminal.h"

namespace tw {

// The whole track, decoded at its first play: the game's tracks are short, and played
// from memory a stop can fade out at once rather than after what a stream has queued.
// Decoding every track at load took most of the start-up, and held all of them before
// any but the first was heard.
struct Music::Impl : FadingSound {};

Music::Music() = default;
Music::~Music() = default;

// The file is checked here, with or without a device, so a bad track fails either way;
// a WAV file's header has been checked against its length. Without a device nothing
// is kept, since nothing will play it.
int Music::load(const std::string& filename) {
    AudioFile file;
    if (!file.open(filename) || !file.hasSamples()) {
        return -1;
    }
    // The audio device's threads start with its first player, and keep the signals
    // that belong to the main thread blocked.
    const MainThreadSignalsHeld signals_held;
    impl.reset();
    undecoded = AudioDevice::isAvailable() ? filename : "";
    return 0;
}

void Music::play(bool loop) {
    if (!undecoded.empty()) {
        const MainThreadSignalsHeld signals_held;
        AudioFile file;
        std::vector<sf::Int16> samples;
        auto loaded = std::make_unique<Impl>();
        if (file.open(undecoded) && file.readAll(samples) &&
            loaded->load(samples, file.getChannelCount(), file.getSampleRate())) {
            loaded->setVolume(volume);
            impl = std::move(loaded);
        }
        // A track that fails now stays silent rather than failing again every play.
        undecoded.clear();
    }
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

void Music::unload() {
    impl.reset();
    undecoded.clear();
    label.clear();
    volume = Mixer::MAX_VOLUME;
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
