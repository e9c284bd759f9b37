#pragma once

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Config.hpp>
#include <string>
#include <vector>

namespace tw {

// A sound file opened for decoding, for Sound and Music. SFML's WAV reader trusts the
// header: it divides by the sample size before it has read one, and sizes its buffers
// by the lengths and rates the header claims. The header is checked here before SFML
// sees it, so a damaged file is refused instead of crashing the program or exhausting
// its memory.
class AudioFile {
public:
    // False for a file that cannot be opened or is damaged, and for a format no device
    // plays: no channel or more than eight, a sample rate of 0 or above 192 kHz.
    [[nodiscard]] bool open(const std::string& filename);

    // Every sample, decoded in pieces, so memory follows what the file holds rather
    // than what its header claims. False when the file holds fewer samples than its
    // header says, or none.
    [[nodiscard]] bool readAll(std::vector<sf::Int16>& samples);

    unsigned int getChannelCount() const { return file.getChannelCount(); }
    unsigned int getSampleRate() const { return file.getSampleRate(); }

private:
    sf::InputSoundFile file;
};

}  // namespace tw
