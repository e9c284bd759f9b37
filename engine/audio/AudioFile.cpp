/*
 * Checks a WAV file and turns its samples into 16-bit ones in memory. open() makes sure the path
 * is a regular file of acceptable size, then wavProblem() walks its chunks and readFormat() judges
 * the format. These helpers return the tail of an error sentence, to go behind the file name, or
 * an empty string when nothing is wrong. What they learn is kept in format, from which decode()
 * reads the samples in a second opening of the file, so it needs an open() that returned true.
 */
#include "AudioFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tw {

namespace {

constexpr unsigned int MAX_SAMPLE_RATE = 192000;
// The WAV format tags of integer samples, plain and in the extensible format.
constexpr uint32_t PCM_FORMAT = 1;
constexpr uint32_t EXTENSIBLE_FORMAT = 0xFFFE;
// The extensible format's subformat of integer samples.
constexpr unsigned char PCM_SUBFORMAT[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::streamoff PLAIN_FORMAT_BYTES = 16;
constexpr std::streamoff EXTENSIBLE_FORMAT_BYTES = 40;
const char* const NOT_A_SOUND_FILE = " is not a sound file";

uint32_t littleEndian(const char* bytes, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; i--) {
        // Starts at the last byte, the highest: 0x44 0xAC gives 0xAC, then 0xAC44, which is 44100.
        // Without the cast a char above 0x7F could be negative and set all the bits above it. The
        // result holds at most 4 bytes.
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// Mono and stereo play on every device; more channels need an extension that not every
// OpenAL has, so a file would load on one machine and fail on the next.
std::string formatProblem(unsigned int channels, unsigned int rate) {
    if (channels < 1 || channels > 2) {
        return " has " + std::to_string(channels) + " channels, where mono or stereo plays";
    }
    if (rate < 1 || rate > MAX_SAMPLE_RATE) {
        return " has a sample rate of " + std::to_string(rate) + " Hz";
    }
    return "";
}

// The format chunk's body, of `size` bytes, into format; what is wrong with it otherwise.
std::string readFormat(std::ifstream& in, std::streamoff size, AudioFile::Format& format) {
    char body[EXTENSIBLE_FORMAT_BYTES];
    // The chunk's own size is tested first, so that bytes of the next chunk are not taken for
    // format fields.
    if (size < PLAIN_FORMAT_BYTES || !in.read(body, PLAIN_FORMAT_BYTES)) {
        return " has a WAV format chunk too short";
    }
    const uint32_t tag = littleEndian(body, 2);
    const uint32_t bits = littleEndian(body + 14, 2);
    format.channels = littleEndian(body + 2, 2);
    format.rate = littleEndian(body + 4, 4);
    format.bytes_per_sample = bits / 8;
    const std::string problem = formatProblem(format.channels, format.rate);
    if (!problem.empty()) {
        return problem;
    }
    // Only whole bytes pass: the division above would have made 12 bits into 1 byte a sample. From
    // here bytes_per_sample is 1 to 4.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return " has " + std::to_string(bits) + "-bit samples";
    }
    if (tag == PCM_FORMAT) {
        return "";
    }
    if (tag != EXTENSIBLE_FORMAT) {
        return NOT_A_SOUND_FILE;
    }
    constexpr std::streamoff rest = EXTENSIBLE_FORMAT_BYTES - PLAIN_FORMAT_BYTES;
    // Goes on where the first read stopped, filling body up to its 40 bytes; the subformat is the
    // last 16 of them, from offset 24.
    if (size < EXTENSIBLE_FORMAT_BYTES || !in.read(body + PLAIN_FORMAT_BYTES, rest)) {
        return " has a WAV format chunk too short";
    }
    const bool integers = std::memcmp(body + 24, PCM_SUBFORMAT, sizeof PCM_SUBFORMAT) == 0;
    // Samples narrower than their containers would need shifting down first.
    const bool whole_containers = littleEndian(body + 18, 2) == bits;
    return integers && whole_containers ? "" : NOT_A_SOUND_FILE;
}

// Walks the chunks, without padding after odd sizes as the common readers do, and wants
// a format chunk before the data chunk and every chunk within the file.
std::string wavProblem(const std::string& filename, std::uintmax_t file_size,
                       AudioFile::Format& format) {
    std::ifstream in(filename, std::ios::binary);
    char riff[12];
    // Bytes 4 to 7, the size the header claims, are not looked at; the chunks are held against the
    // file's real size instead.
    if (!in.read(riff, sizeof riff) || std::string(riff, 4) != "RIFF" ||
        std::string(riff + 8, 4) != "WAVE") {
        return NOT_A_SOUND_FILE;
    }
    const auto size_of_file = static_cast<std::streamoff>(file_size);
    std::streamoff at = sizeof riff;
    bool format_seen = false;
    char chunk[8];
    // Each pass seeks to the chunk's start, so it does not matter how much of the last one
    // readFormat() read. The walk ends when fewer than 8 bytes are left.
    while (in.seekg(at) && in.read(chunk, sizeof chunk)) {
        const std::string id(chunk, 4);
        const std::streamoff body = at + static_cast<std::streamoff>(sizeof chunk);
        const std::streamoff size = littleEndian(chunk + 4, 4);
        // body is within the file, as the chunk's header was just read, so the difference is not
        // negative. In a file of 1000 bytes, a chunk whose body starts at 44 may hold up to 956.
        if (size > size_of_file - body) {
            return " has a WAV chunk that runs past the end of the file";
        }
        if (id == "fmt ") {
            const std::string problem = readFormat(in, size, format);
            if (!problem.empty()) {
                return problem;
            }
            format_seen = true;
        } else if (id == "data") {
            if (!format_seen) {
                return " has its WAV data before its format";
            }
            // Only the place and length are noted, for decode() to use. The first data chunk ends
            // the walk, and what follows it is not checked.
            format.data_offset = body;
            format.data_bytes = size;
            return "";
        }
        at = body + size;
    }
    return " has no WAV data chunk";
}

// The file's samples as they stand: little-endian 16-bit, read straight into place.
bool readPlain(std::ifstream& in, std::vector<int16_t>& samples) {
    // decode() has already sized the vector, and that size decides how many bytes are asked for; a
    // file that ends sooner makes the read fail.
    if (!in.read(reinterpret_cast<char*>(samples.data()),
                 static_cast<std::streamsize>(samples.size() * sizeof(int16_t)))) {
        return false;
    }
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    // A clip's samples are in the machine's byte order, so a big-endian machine has to swap them.
    for (int16_t& sample : samples) {
        sample = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(sample)));
    }
#endif
    return true;
}

// Samples of 8, 24 or 32 bits, taken to 16 by their top bits.
bool readWidened(std::ifstream& in, unsigned int bytes_per_sample, std::vector<int16_t>& samples) {
    std::vector<char> bytes(samples.size() * bytes_per_sample);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return false;
    }
    const int size = static_cast<int>(bytes_per_sample);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint32_t value = littleEndian(&bytes[i * bytes_per_sample], size);
        // 8-bit samples are unsigned, centred on 128.
        const uint32_t top = size == 1 ? (value - 128) << 8 : value >> (8 * (size - 2));
        // Keeps the low 16 bits as a signed value. An 8-bit 0 becomes 0x8000, or -32768, a 128
        // becomes 0 and a 255 becomes 32512; a 24-bit 0x123456 is shifted down by 8 to 0x1234.
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(top));
    }
    return true;
}

}  // namespace

bool AudioFile::open(const std::string& filename) {
    name = filename;
    // An object used again must not keep the format of its previous file.
    format = Format();
    std::error_code error;
    // With an error code this does not throw; a path whose status cannot be read counts as one
    // that does not exist.
    const std::filesystem::file_status status = std::filesystem::status(filename, error);
    if (!std::filesystem::exists(status)) {
        return refuse("cannot open " + filename);
    }
    if (std::filesystem::is_directory(status)) {
        return refuse(filename + " is a folder, not a sound file");
    }
    // A pipe or device has no fixed size to check chunks against, and opening a pipe could wait
    // for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        return refuse(filename + " is not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(filename, error);
    if (error || size > MAX_FILE_SIZE) {
        return refuse(filename + " is larger than " + std::to_string(MAX_FILE_SIZE >> 20) +
                      " MB, more than a sound of the game holds");
    }
    const std::string problem = wavProblem(filename, size, format);
    if (!problem.empty()) {
        return refuse(filename + problem);
    }
    return true;
}

bool AudioFile::decode(AudioClip& clip) const {
    // Rounds down, so an incomplete frame at the end is dropped: at 4 bytes a frame, 10 bytes make
    // 2 frames.
    const std::streamoff frames = format.data_bytes / format.bytesPerFrame();
    if (frames == 0) {
        return refuse(name + " holds no samples");
    }
    auto samples =
        std::make_shared<std::vector<int16_t>>(static_cast<size_t>(frames) * format.channels);
    std::ifstream in(name, std::ios::binary);
    const bool read =
        in.seekg(format.data_offset) &&
        (format.bytes_per_sample == 2 ? readPlain(in, *samples)
                                      : readWidened(in, format.bytes_per_sample, *samples));
    if (!read) {
        return refuse(name + " holds fewer samples than its header says");
    }
    // The clip is filled in only after a full read, so a failure leaves it as it was. Moving the
    // shared pointer into owner does not move the vector, so samples stays valid for as long as a
    // copy of owner lives.
    clip.samples = samples->data();
    clip.sample_count = samples->size();
    clip.channels = format.channels;
    clip.rate = format.rate;
    clip.owner = std::move(samples);
    return true;
}

bool AudioFile::refuse(const std::string& cause) {
    std::printf("ERROR in AudioFile.open(): %s.\n", cause.c_str());
    return false;
}

}  // namespace tw
