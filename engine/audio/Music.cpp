#include "Music.h"

#include <utility>

#include "AudioSlot.h"
#include "Mixer.h"

namespace tw {

struct Music::Impl : AudioSlot {};

Music::Music() : impl(std::make_unique<Impl>()) {}
Music::~Music() = default;

// The whole track, decoded at its first play: the game's tracks are short, and played
// from memory a stop can fade out at once rather than after what a stream has queued.
// Decoding every track at load took most of the start-up, and held all of them before
// any but the first was heard.
int Music::load(const std::string& filename) {
    return impl->load(filename, AudioSlot::Decoding::AT_FIRST_PLAY);
}

void Music::play(bool loop) {
    impl->play(loop);
}

void Music::stop() {
    impl->stop();
}

void Music::pause() {
    impl->pause();
}

void Music::resume() {
    impl->resume();
}

void Music::unload() {
    impl->unload();
    label.clear();
    volume = Mixer::MAX_VOLUME;
}

void Music::setVolume(int new_volume) {
    volume = Mixer::clamp(new_volume);
    impl->setVolume(volume);
}

void Music::setLabel(std::string new_label) {
    label = std::move(new_label);
}

}  // namespace tw
