#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw_test {

class ScratchDir;

// Writes an OpenAL Soft configuration into the directory that sends everything played
// to the WAV file `out`, as 16-bit samples at 44100 Hz, and returns its path for
// ALSOFT_CONF (with ALSOFT_DRIVERS unset, which would override it).
std::string waveCaptureConfig(const ScratchDir& dir, const std::string& out);

// The first channel of a 16-bit PCM WAV file, as samples.
struct WaveOutput {
    int rate = 0;
    std::vector<int16_t> samples;

    size_t at(double seconds) const { return static_cast<size_t>(seconds * rate); }
};

// Reads what is there: OpenAL Soft's wave backend fills in the data chunk's size only
// when the device closes, so a file still being written is read up to its end.
WaveOutput readWave(const std::string& path);

double rms(const WaveOutput& output, size_t begin, size_t end);

// Where a piece of a track starts within a capture, searched from `from` on, and how
// well it matches there (normalised correlation, 1 for a perfect copy at any volume).
struct Match {
    size_t at = 0;
    double correlation = 0.0;
};
Match findInCapture(const WaveOutput& capture, size_t from, const WaveOutput& track,
                    double begin_seconds, double length_seconds);

}  // namespace tw_test
