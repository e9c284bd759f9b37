/*
 * Opens a sound file for SFML and decodes it whole into 16-bit samples. A RIFF/WAVE file has its
 * chunks checked before SFML opens it, and the channel count and rate SFML then reports must be in
 * range too. Open must succeed before readAll, which reads on from the file's current position.
 */
#include "AudioFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace tw {

namespace {

constexpr unsigned int MAX_CHANNELS = 8;
constexpr unsigned int MAX_SAMPLE_RATE = 192000;

// The last byte is the highest: 44 AC (hex) gives AC, then AC44, which is 44100.
uint32_t littleEndian(const char* bytes, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; i--) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

bool playableFormat(unsigned int channels, unsigned int rate) {
    return channels >= 1 && channels <= MAX_CHANNELS && rate >= 1 && rate <= MAX_SAMPLE_RATE;
}

// Walks the chunks the way SFML's WAV reader does (no padding after odd sizes) and
// wants a sound format chunk SFML can take before the data chunk, and every chunk
// within the file. A file that is no WAV file is left to SFML's other readers.
bool wavHeaderIsSound(const std::string& filename) {
    std::ifstream in(filename, std::ios::binary | std::ios::ate);
    const std::streamoff file_size = in.tellg();
    char riff[12];
    in.seekg(0);
    // A file that can't be opened or is under 12 bytes also passes here, leaving openFromFile to
    // decide.
    if (!in.read(riff, sizeof riff) || std::string(riff, 4) != "RIFF" ||
        std::string(riff + 8, 4) != "WAVE") {
        return true;
    }
    bool format_seen = false;
    std::streamoff at = sizeof riff;
    char chunk[8];
    while (in.seekg(at) && in.read(chunk, sizeof chunk)) {
        const std::string id(chunk, 4);
        const std::streamoff body = at + static_cast<std::streamoff>(sizeof chunk);
        const std::streamoff size = littleEndian(chunk + 4, 4);
        if (size > file_size - body) {
            return false;
        }
        if (id == "fmt ") {
            char format[16];
            if (size < 16 || !in.read(format, sizeof format)) {
                return false;
            }
            const uint32_t channels = littleEndian(format + 2, 2);
            const uint32_t rate = littleEndian(format + 4, 4);
            const uint32_t bits = littleEndian(format + 14, 2);
            if (!playableFormat(channels, rate) ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                return false;
            }
            format_seen = true;
        } else if (id == "data") {
            return format_seen;
        }
        // Counted from the chunk's body, so the format bytes already read don't shift the next
        // seek.
        at = body + size;
    }
    // The chunks ran out before any data chunk.
    return false;
}

}  // namespace

bool AudioFile::open(const std::string& filename) {
    return wavHeaderIsSound(filename) && file.openFromFile(filename) &&
           playableFormat(file.getChannelCount(), file.getSampleRate());
}

// Appends, so samples must come in empty for the final count to match; a decode that stops early
// returns false.
bool AudioFile::readAll(std::vector<sf::Int16>& samples) {
    sf::Int16 piece[4096];
    sf::Uint64 count = 0;
    while ((count = file.read(piece, std::size(piece))) > 0) {
        samples.insert(samples.end(), piece, piece + count);
    }
    return !samples.empty() && samples.size() == file.getSampleCount();
}

}  // namespace tw
