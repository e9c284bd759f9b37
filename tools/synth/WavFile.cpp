/*
 * Builds the complete WAV image in memory, header and then samples, and writes it out in a single
 * call, so both size fields are known before any byte reaches the disk.
 */
#include "WavFile.h"

#include <cstdio>

#include "Oscillator.h"

namespace synth {

namespace {

// WAV fields are little-endian whatever the machine.
void put(std::string& bytes, std::uint32_t value, int size) {
    // Lowest byte first: 0x1234 with size 2 becomes 34, then 12.
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

}  // namespace

std::string WavFile::encode(const std::vector<std::int16_t>& samples) {
    const std::uint32_t channels = 1;
    const std::uint32_t bytes_per_sample = 2;
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size()) * bytes_per_sample;
    std::string bytes;
    bytes.reserve(HEADER_BYTES + data_bytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, so 236
    // here.
    put(bytes, HEADER_BYTES - 8 + data_bytes, 4);
    bytes += "WAVEfmt ";
    put(bytes, 16, 4);
    put(bytes, 1, 2);
    put(bytes, channels, 2);
    put(bytes, Oscillator::SAMPLE_RATE, 4);
    put(bytes, Oscillator::SAMPLE_RATE * channels * bytes_per_sample, 4);
    put(bytes, channels * bytes_per_sample, 2);
    put(bytes, 8 * bytes_per_sample, 2);
    bytes += "data";
    put(bytes, data_bytes, 4);
    for (std::int16_t sample : samples) {
        // Going through uint16_t keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE
        // FF.
        put(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

int WavFile::write(const std::string& path, const std::vector<std::int16_t>& samples) {
    const std::string bytes = encode(samples);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "ERROR in WavFile.write(): cannot open \"%s\".\n", path.c_str());
        return -1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it also reports buffered
    // bytes that failed to flush.
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "ERROR in WavFile.write(): cannot write \"%s\".\n", path.c_str());
        return -1;
    }
    return 0;
}

}  // namespace synth
