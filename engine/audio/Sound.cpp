/*
 * Hands each playback call on to a single AudioSlot behind a private pointer, so users of the
 * class need not know that type. The label and the volume stay on the Sound itself.
 */
#include "Sound.h"

#include <utility>

#include "AudioSlot.h"
#include "Mixer.h"

namespace tw {

struct Sound::Impl : AudioSlot {};

Sound::Sound() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can destroy Impl only where the type is complete.
Sound::~Sound() = default;

// Decoded whole at load, rather than trusting the length the header claims.
int Sound::load(const std::string& filename) {
    return impl->load(filename, AudioSlot::Decoding::AT_LOAD);
}

void Sound::play(bool loop) {
    impl->play(loop);
}

void Sound::stop() {
    impl->stop();
}

void Sound::pause() {
    impl->pause();
}

void Sound::resume() {
    impl->resume();
}

void Sound::unload() {
    impl->unload();
    label.clear();
    volume = Mixer::MAX_VOLUME;
}

void Sound::setVolume(int new_volume) {
    volume = Mixer::clamp(new_volume);
    // Passes on the clamped value, so the slot gets what getVolume() reports.
    impl->setVolume(volume);
}

void Sound::setLabel(std::string new_label) {
    label = std::move(new_label);
}

}  // namespace tw
