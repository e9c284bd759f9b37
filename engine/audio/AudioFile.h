#pragma once

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Config.hpp>
#include <cstdint>
#include <ios>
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
    // Files above this size are refused unread.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 64u << 20;

    // False, after a message naming the file and the cause, for a file that is missing,
    // not a regular file, larger than MAX_FILE_SIZE or damaged, and for a format that
    // does not play on every device: other than mono or stereo, a sample rate of 0 or
    // above 192 kHz.
    [[nodiscard]] bool open(const std::string& filename);

    // Every sample, decoded in pieces, so memory follows what the file holds rather
    // than what its header claims. False when the file holds fewer samples than its
    // header says, or none (with a message, as open()).
    [[nodiscard]] bool readAll(std::vector<sf::Int16>& samples);

    // Whether the file says it holds any; a WAV file's say is checked by open().
    bool hasSamples() const { return file.getSampleCount() > 0; }
    unsigned int getChannelCount() const { return file.getChannelCount(); }
    unsigned int getSampleRate() const { return file.getSampleRate(); }

    // Where a WAV file's samples lie, when they are 16-bit PCM.
    struct PcmData {
        bool plain = false;
        std::streamoff offset = 0;
        std::streamoff bytes = 0;
    };

private:
    static bool refuse(const std::string& cause);
    void readPcm(std::vector<sf::Int16>& samples) const;

    sf::InputSoundFile file;
    std::string name;
    PcmData pcm;
};

}  // namespace tw
