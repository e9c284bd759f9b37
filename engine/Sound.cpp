#include "Sound.h"

#include <utility>

// Placeholder until the SFML audio lands.
namespace tw {

struct Sound::Impl {};

Sound::Sound() = default;
Sound::~Sound() = default;
int Sound::load(const std::string&) { return -1; }
void Sound::play(bool) {}
void Sound::stop() {}
void Sound::setLabel(std::string new_label) { label = std::move(new_label); }

}  // namespace tw
