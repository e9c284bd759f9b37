#include "AudioFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tw {

namespace {

constexpr unsigned int MAX_SAMPLE_RATE = 192000;
// The WAV format tag of integer samples.
constexpr uint32_t PCM_FORMAT = 1;

uint32_t littleEndian(const char* bytes, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; i--) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// Mono and stereo play on every OpenAL; more channels need an extension that not every
// device has, so a file would load on one machine and fail on the next.
std::string formatProblem(unsigned int channels, unsigned int rate) {
    if (channels < 1 || channels > 2) {
        return std::to_string(channels) + " channels, where mono or stereo plays";
    }
    if (rate < 1 || rate > MAX_SAMPLE_RATE) {
        return "a sample rate of " + std::to_string(rate) + " Hz";
    }
    return "";
}

// Walks the chunks the way SFML's WAV reader does (no padding after odd sizes) and
// wants a sound format chunk SFML can take before the data chunk, and every chunk
// within the file. A file that is no WAV file is left to SFML's other readers. Where
// the samples are plain 16-bit PCM, where they lie is noted in pcm.
std::string wavHeaderProblem(const std::string& filename, std::uintmax_t file_size,
                             AudioFile::PcmData& pcm) {
    std::ifstream in(filename, std::ios::binary);
    char riff[12];
    if (!in.read(riff, sizeof riff) || std::string(riff, 4) != "RIFF" ||
        std::string(riff + 8, 4) != "WAVE") {
        return "";
    }
    const auto size_of_file = static_cast<std::streamoff>(file_size);
    std::streamoff at = sizeof riff;
    bool format_seen = false;
    char chunk[8];
    while (in.seekg(at) && in.read(chunk, sizeof chunk)) {
        const std::string id(chunk, 4);
        const std::streamoff body = at + static_cast<std::streamoff>(sizeof chunk);
        const std::streamoff size = littleEndian(chunk + 4, 4);
        if (size > size_of_file - body) {
            return "a WAV chunk that runs past the end of the file";
        }
        if (id == "fmt ") {
            char format[16];
            if (size < 16 || !in.read(format, sizeof format)) {
                return "a WAV format chunk too short";
            }
            const uint32_t bits = littleEndian(format + 14, 2);
            pcm.plain = littleEndian(format, 2) == PCM_FORMAT && bits == 16;
            const std::string problem =
                formatProblem(littleEndian(format + 2, 2), littleEndian(format + 4, 4));
            if (!problem.empty()) {
                return problem;
            }
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                return std::to_string(bits) + "-bit samples";
            }
            format_seen = true;
        } else if (id == "data") {
            if (!format_seen) {
                return "its WAV data before its format";
            }
            pcm.offset = body;
            pcm.bytes = size;
            return "";
        }
        at = body + size;
    }
    return "no WAV data chunk";
}

}  // namespace

bool AudioFile::open(const std::string& filename) {
    name = filename;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(filename, error);
    // SFML's readers probe a folder for ever and read a huge file for minutes: neither
    // reaches them.
    if (!std::filesystem::exists(status)) {
        return refuse("cannot open " + filename);
    }
    if (std::filesystem::is_directory(status)) {
        return refuse(filename + " is a folder, not a sound file");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return refuse(filename + " is not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(filename, error);
    if (error || size > MAX_FILE_SIZE) {
        return refuse(filename + " is larger than " + std::to_string(MAX_FILE_SIZE >> 20) +
                      " MB, more than a sound of the game holds");
    }
    pcm = PcmData();
    const std::string problem = wavHeaderProblem(filename, size, pcm);
    if (!problem.empty()) {
        return refuse(filename + " has " + problem);
    }
    if (!file.openFromFile(filename)) {
        return refuse(filename + " is not a sound file");
    }
    const std::string format = formatProblem(file.getChannelCount(), file.getSampleRate());
    if (!format.empty()) {
        return refuse(filename + " has " + format);
    }
    return true;
}

bool AudioFile::readAll(std::vector<sf::Int16>& samples) {
    if (pcm.plain) {
        readPcm(samples);
    } else {
        sf::Int16 piece[4096];
        sf::Uint64 count = 0;
        while ((count = file.read(piece, std::size(piece))) > 0) {
            samples.insert(samples.end(), piece, piece + count);
        }
    }
    if (samples.empty()) {
        return refuse(name + " holds no samples");
    }
    if (samples.size() != file.getSampleCount()) {
        return refuse(name + " holds fewer samples than its header says");
    }
    return true;
}

// SFML's reader takes such samples one by one through its stream, most of a track's
// load; they are the file's bytes as they stand, read here in one go.
void AudioFile::readPcm(std::vector<sf::Int16>& samples) const {
    std::ifstream in(name, std::ios::binary);
    std::vector<char> bytes(static_cast<size_t>(pcm.bytes / 2 * 2));
    if (!in.seekg(pcm.offset) ||
        !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return;
    }
    samples.resize(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<sf::Int16>(littleEndian(&bytes[2 * i], 2));
    }
}

bool AudioFile::refuse(const std::string& cause) {
    std::printf("ERROR in AudioFile.open(): %s.\n", cause.c_str());
    return false;
}

}  // namespace tw
