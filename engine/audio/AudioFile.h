#pragma once

#include <algorithm>
#include <cstdint>
#include <ios>
#include <string>

#include "AudioBackend.h"

namespace tw {

// A WAV file checked and decoded for Sound and Music, the same on every platform: integer
// PCM of 8, 16, 24 or 32 bits, plain or in the extensible format, each sample taken to 16
// bits by its top bits (8-bit samples centred on 0 first). The header is checked against
// the file before anything is read on its word, so a damaged file is refused rather than
// crashing the program or exhausting its memory.
class AudioFile {
public:
    // Files above this size are refused unread.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 64u << 20;

    // False, after a message naming the file and the cause, for a file that is missing,
    // not a regular file, larger than MAX_FILE_SIZE, not a WAV file of those samples or
    // damaged, and for a format that does not play on every device: other than mono or
    // stereo, a sample rate of 0 or above 192 kHz.
    [[nodiscard]] bool open(const std::string& filename);

    // Whether the file holds a whole frame.
    bool hasSamples() const { return format.data_bytes / format.bytesPerFrame() > 0; }
    unsigned int getChannelCount() const { return format.channels; }
    unsigned int getSampleRate() const { return format.rate; }

    // Every sample of the file that open() checked; false, after a message as open()'s,
    // when it holds no whole frame or cannot be read.
    [[nodiscard]] bool decode(AudioClip& clip) const;

    // What the header says, once checked.
    struct Format {
        unsigned int channels = 0;
        unsigned int rate = 0;
        unsigned int bytes_per_sample = 0;
        std::streamoff data_offset = 0;
        std::streamoff data_bytes = 0;

        std::streamoff bytesPerFrame() const {
            return std::max<std::streamoff>(1, bytes_per_sample * channels);
        }
    };

private:
    static bool refuse(const std::string& cause);

    std::string name;
    Format format;
};

}  // namespace tw
