#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// The plainest WAV file: a RIFF header, a 16-byte PCM format chunk and the data,
// 16-bit mono at Oscillator::SAMPLE_RATE, which every decoder reads.
class WavFile {
public:
    static constexpr int HEADER_BYTES = 44;

    static std::string encode(const std::vector<std::int16_t>& samples);
    // -1, with the cause on standard error, when the file cannot be written.
    [[nodiscard]] static int write(const std::string& path,
                                   const std::vector<std::int16_t>& samples);
};

}  // namespace synth
