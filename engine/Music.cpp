#include "Music.h"

#include <utility>

// Placeholder until the SFML audio lands.
namespace tw {

struct Music::Impl {};

Music::Music() = default;
Music::~Music() = default;
int Music::load(const std::string&) { return -1; }
void Music::play(bool) {}
void Music::stop() {}
void Music::setLabel(std::string new_label) { label = std::move(new_label); }

}  // namespace tw
