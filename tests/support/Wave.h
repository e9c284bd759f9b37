#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tw_test {

class ScratchDir;

// Writes an OpenAL Soft configuration into the directory that sends everything played
// to the WAV file `out`, as 16-bit samples at 44100 Hz, and returns its path for
// ALSOFT_CONF (with ALSOFT_DRIVERS unset, which would override it).
std::string waveCaptureConfig(const ScratchDir& dir, const std::string& out);

// OpenAL Soft picks its backend once, at the first audio call of the process, and
// the device check runs once too; the cases that need a backend of their own must
// be the first to touch audio. ctest runs every case in a fresh process. True for
// the first call of the process only.
bool claimFreshAudio();

// Sends what the process plays, once its audio starts, to "out.wav" in the directory
// (see waveCaptureConfig) and returns that file's path.
std::string captureAudio(const ScratchDir& dir);

// The first channel of a 16-bit PCM WAV file, as samples.
struct WaveOutput {
    int rate = 0;
    std::vector<int16_t> samples;

    size_t at(double seconds) const { return static_cast<size_t>(seconds * rate); }
};

// Reads what is there: OpenAL Soft's wave backend fills in the data chunk's size only
// when the device closes, so a file still being written is read up to its end.
WaveOutput readWave(const std::string& path);

// Polls the growing file until `enough` holds, or for a minute; the mixer writes in
// real time.
WaveOutput waitForWave(const std::string& path,
                       const std::function<bool(const WaveOutput&)>& enough);
// Waits for `seconds` more of the file than `earlier` holds.
WaveOutput waitPast(const std::string& path, const WaveOutput& earlier, double seconds);

// Above the device's own noise: a sample that is heard.
inline constexpr int AUDIBLE = 3;
// Waits until the file, once something was heard in it, has been silent for `seconds`;
// returns its length in samples then.
size_t waitForQuiet(const std::string& path, double seconds);
// Waits for a sample heard after the first `from` samples of the file; false when none
// came within the minute.
bool waitForSound(const std::string& path, size_t from);

double rms(const WaveOutput& output, size_t begin, size_t end);

// Where a piece of a track starts within a capture, searched from `from` on, and how
// well it matches there (normalised correlation, 1 for a perfect copy at any volume).
struct Match {
    size_t at = 0;
    double correlation = 0.0;
};
Match findInCapture(const WaveOutput& capture, size_t from, const WaveOutput& track,
                    double begin_seconds, double length_seconds);

// How long a stopped track still sounds, at the rate of its clip: what its stream had
// queued when stop() came, and then its fade.
double stoppedTail(int rate);
// Where a track started that took over from one stopped at the same moment (of the same
// rate): its opening sounds under the stopped one's tail, so `length_seconds` of it are
// matched from past that tail; `at` is where its first sample is heard.
Match findTrackAfterStop(const WaveOutput& capture, size_t from, const WaveOutput& track,
                         double length_seconds);

}  // namespace tw_test
