/*
 * Routes a test process's sound into a WAV file, re-reads that file while it grows, and finds
 * where a known track is heard in it. The capture has to be set up before the process first
 * touches audio, because the configuration is passed through the environment. The waits share one
 * polling loop that parses the whole file afresh each time, and they differ only in their
 * condition. The searches compare sums of four samples first and then settle on a single sample.
 * Positions are sample indices into the first channel, counted from the start of the file.
 */
#include "Wave.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "FadeMixer.h"
#include "TestSupport.h"

namespace tw_test {

namespace {

// The rate the capture is asked for; a capture read before its header is written has
// no rate of its own yet.
constexpr int CAPTURE_RATE = 44100;

// Goes from the highest byte down, so 44 AC 00 00 (hex) gives 0xAC44, 44100. The cast to unsigned
// char keeps bytes above 0x7F from being sign-extended over the others. The caller must have
// checked that at + size lies within the bytes.
uint32_t readLittleEndian(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; i--) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Correlation is searched on a quarter of the sample rate: music lives well below it,
// and the search is sixteen times cheaper.
constexpr size_t DECIMATION = 4;

// Sums each run of four samples without dividing, since a constant factor cancels out in the
// normalised correlation. A last run of fewer than four is dropped, and an end beyond the samples
// just yields fewer values.
std::vector<double> decimate(const WaveOutput& wave, size_t begin, size_t end) {
    std::vector<double> out;
    for (size_t i = begin; i + DECIMATION <= end && i + DECIMATION <= wave.samples.size();
         i += DECIMATION) {
        double sum = 0.0;
        for (size_t j = 0; j < DECIMATION; j++) {
            sum += wave.samples[i + j];
        }
        out.push_back(sum);
    }
    return out;
}

// Normalised correlation of the piece with as many values from `window` on.
double correlation(const std::vector<double>& piece, double piece_energy, const double* window) {
    double product = 0.0;
    double energy = 0.0;
    for (size_t i = 0; i < piece.size(); i++) {
        product += piece[i] * window[i];
        energy += window[i] * window[i];
    }
    // A window twice as loud as a piece of energy E has product 2E and energy 4E, and 2E / sqrt(E
    // * 4E) is still 1. A silent window counts as no match instead of dividing by zero;
    // piece_energy must be non-zero, which findInCapture checks first.
    return energy > 0.0 ? product / std::sqrt(piece_energy * energy) : 0.0;
}

}  // namespace

std::string waveCaptureConfig(const ScratchDir& dir, const std::string& out) {
    return dir.write("alsoft.conf", "[general]\ndrivers=wave\nsample-type=int16\nfrequency=" +
                                        std::to_string(CAPTURE_RATE) + "\n[wave]\nfile=" + out +
                                        "\n");
}

bool claimFreshAudio() {
    static bool audio_touched = false;
    const bool fresh = !audio_touched;
    audio_touched = true;
    return fresh;
}

std::string captureAudio(const ScratchDir& dir) {
    const std::string out = dir.path() + "/out.wav";
    const std::string conf = waveCaptureConfig(dir, out);
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    return out;
}

WaveOutput readWave(const std::string& path) {
    const std::string bytes = readFile(path);
    WaveOutput output;
    int channels = 0;
    // The chunks follow the 12 bytes of "RIFF", size and "WAVE".
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = readLittleEndian(bytes, at + 4, 4);
        // 24 bytes are the chunk's 8-byte header and the 16 bytes of basic format fields; a header
        // still being written fails this and leaves the rate at 0.
        if (id == "fmt " && at + 24 <= bytes.size()) {
            channels = static_cast<int>(readLittleEndian(bytes, at + 10, 2));
            output.rate = static_cast<int>(readLittleEndian(bytes, at + 12, 4));
        }
        if (id == "data" && channels > 0) {
            // Steps by whole frames, 4 bytes in stereo, and keeps the first channel's sample. A
            // frame only partly written is left for the next read.
            for (size_t frame = at + 8; frame + 2 * channels <= bytes.size();
                 frame += 2 * channels) {
                output.samples.push_back(static_cast<int16_t>(readLittleEndian(bytes, frame, 2)));
            }
            break;
        }
        at += 8 + size;
    }
    return output;
}

WaveOutput waitForWave(const std::string& path,
                       const std::function<bool(const WaveOutput&)>& enough) {
    // On timeout the last reading is returned although `enough` does not hold for it, so a caller
    // that must know has to test the result again.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    WaveOutput output = readWave(path);
    while (!enough(output) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        output = readWave(path);
    }
    return output;
}

WaveOutput waitPast(const std::string& path, const WaveOutput& earlier, double seconds) {
    const size_t needed = earlier.samples.size() + static_cast<size_t>(seconds * CAPTURE_RATE);
    return waitForWave(
        path, [needed](const WaveOutput& output) { return output.samples.size() >= needed; });
}

size_t waitForQuiet(const std::string& path, double seconds) {
    return waitForWave(path,
                       [seconds](const WaveOutput& output) {
                           size_t last = 0;
                           for (size_t i = 0; i < output.samples.size(); i++) {
                               if (std::abs(output.samples[i]) >= AUDIBLE) {
                                   last = i;
                               }
                           }
                           // `last` stays 0 until something is heard, so silence before the first
                           // sound does not count. With the last audible sample at 10000 and 0.5 s
                           // at 44100 Hz, the file must grow beyond 32050 samples.
                           return last > 0 && output.samples.size() > last + output.at(seconds);
                       })
        .samples.size();
}

bool waitForSound(const std::string& path, size_t from) {
    const auto heard = [from](const WaveOutput& output) {
        for (size_t i = from; i < output.samples.size(); i++) {
            if (std::abs(output.samples[i]) >= AUDIBLE) {
                return true;
            }
        }
        return false;
    };
    return heard(waitForWave(path, heard));
}

// Needs begin < end <= samples.size(): nothing is checked here, and an empty range would give 0 /
// 0.
double rms(const WaveOutput& output, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t i = begin; i < end; i++) {
        sum += static_cast<double>(output.samples[i]) * output.samples[i];
    }
    return std::sqrt(sum / static_cast<double>(end - begin));
}

Match findInCapture(const WaveOutput& capture, size_t from, const WaveOutput& track,
                    double begin_seconds, double length_seconds) {
    const size_t begin = track.at(begin_seconds);
    const std::vector<double> piece = decimate(track, begin, begin + track.at(length_seconds));
    const std::vector<double> haystack = decimate(capture, from, capture.samples.size());
    double piece_energy = 0.0;
    for (double value : piece) {
        piece_energy += value * value;
    }
    Match best;
    // Correlation 0 in the returned Match means not found; its `at` then says nothing.
    if (piece.empty() || haystack.size() < piece.size() || piece_energy == 0.0) {
        return best;
    }
    for (size_t lag = 0; lag + piece.size() <= haystack.size(); lag++) {
        const double found = correlation(piece, piece_energy, haystack.data() + lag);
        if (found > best.correlation) {
            // Lags count sums of four: lag 100 from sample 1000 is sample 1400. The strict
            // comparison keeps the earliest of equal matches.
            best = Match{from + lag * DECIMATION, found};
        }
    }
    // The search steps a whole decimation at a time, so a copy that starts between two
    // steps sums other samples together than the track's; its own start is among the
    // samples around the best step.
    const size_t coarse = best.at;
    // Tries three samples either side of the best step, 1397 to 1403 around 1400, but none before
    // `from`; the test also keeps the unsigned subtraction from wrapping.
    const size_t first = coarse >= from + DECIMATION ? coarse - DECIMATION + 1 : from;
    for (size_t at = first; at < coarse + DECIMATION; at++) {
        const std::vector<double> window = decimate(capture, at, at + piece.size() * DECIMATION);
        // Near the end of the capture the window can come out shorter than the piece, and
        // correlation would read beyond it.
        if (window.size() == piece.size()) {
            const double found = correlation(piece, piece_energy, window.data());
            if (found > best.correlation) {
                best = Match{at, found};
            }
        }
    }
    return best;
}

double stoppedTail(int rate) {
    return static_cast<double>(tw::FadeMixer::QUEUED_CHUNKS * tw::FadeMixer::CHUNK_FRAMES) / rate +
           tw::AudioVoice::FADE_MILLISECONDS / 1000.0;
}

Match findTrackAfterStop(const WaveOutput& capture, size_t from, const WaveOutput& track,
                         double length_seconds) {
    const double tail = stoppedTail(track.rate);
    Match past = findInCapture(capture, from, track, tail, length_seconds);
    const size_t skipped = track.at(tail);
    // The match is of audio `tail` seconds into the track, so its start lies that much earlier:
    // were the tail 4410 samples, a match at 54410 would mean a start at 50000. Clamping to `from`
    // prevents unsigned wrap-around, also when nothing matched and `at` is 0.
    past.at = past.at >= from + skipped ? past.at - skipped : from;
    return past;
}

}  // namespace tw_test
