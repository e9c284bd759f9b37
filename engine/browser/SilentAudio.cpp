// Sound and music in the page until it has a sound back end: files are checked as
// natively, and nothing plays.
#include <algorithm>
#include <cstdio>

#include "Mixer.h"
#include "Music.h"
#include "Sound.h"

namespace tw {

namespace {

// -1 unless the file opens and starts as a WAV file does.
int checkWav(const std::string& filename) {
    std::FILE* file = std::fopen(filename.c_str(), "rb");
    if (file == nullptr) {
        return -1;
    }
    // A WAV file begins with "RIFF", four bytes of size, then "WAVE". The size is not looked at,
    // and a file shorter than twelve bytes fails at the read.
    char head[12] = {};
    const bool wav = std::fread(head, 1, sizeof head, file) == sizeof head &&
                     std::equal(head, head + 4, "RIFF") && std::equal(head + 8, head + 12, "WAVE");
    std::fclose(file);
    return wav ? 0 : -1;
}

}  // namespace

// Empty, but it completes the type that unique_ptr must be able to destroy. The pointer stays
// null, and no method here follows it.
struct Sound::Impl {};
Sound::Sound() = default;
Sound::~Sound() = default;
int Sound::load(const std::string& filename) {
    // Nothing of the file is kept, which leaves unload() only the label and the volume to reset.
    return checkWav(filename);
}
void Sound::play(bool) {}
void Sound::stop() {}
void Sound::pause() {}
void Sound::resume() {}
void Sound::unload() {
    label.clear();
    volume = Mixer::MAX_VOLUME;
}
void Sound::setVolume(int new_volume) {
    // Nothing sounds, but the clamped value is kept so that getVolume() answers as it would with
    // audio.
    volume = Mixer::clamp(new_volume);
}
void Sound::setLabel(std::string new_label) {
    label = std::move(new_label);
}

// Music follows the same pattern as Sound: an empty Impl, the header check on load, and only label
// and volume as state.
struct Music::Impl {};
Music::Music() = default;
Music::~Music() = default;
int Music::load(const std::string& filename) {
    return checkWav(filename);
}
void Music::play(bool) {}
void Music::stop() {}
void Music::pause() {}
void Music::resume() {}
void Music::unload() {
    label.clear();
    volume = Mixer::MAX_VOLUME;
}
void Music::setVolume(int new_volume) {
    volume = Mixer::clamp(new_volume);
}
void Music::setLabel(std::string new_label) {
    label = std::move(new_label);
}

int Mixer::master_volume = Mixer::MAX_VOLUME;
bool Mixer::muted = false;
int Mixer::clamp(int volume) {
    // With limits of 0 and 100, 130 becomes 100 and -5 becomes 0. Sound, Music and the master
    // volume all pass through here.
    return std::clamp(volume, MIN_VOLUME, MAX_VOLUME);
}
void Mixer::setMasterVolume(int volume) {
    master_volume = clamp(volume);
}
int Mixer::getMasterVolume() {
    return master_volume;
}
void Mixer::setMuted(bool new_muted) {
    // Muting leaves the master volume as it is, so unmuting needs no restoring.
    muted = new_muted;
}
bool Mixer::isMuted() {
    return muted;
}
// Does nothing, as there is no playing sound to pass the master volume or muting on to.
void Mixer::apply() {}

}  // namespace tw
