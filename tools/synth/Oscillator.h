#pragma once

#include <cstddef>
#include <vector>

#include "Lfsr.h"
#include "Tone.h"

namespace synth {

// One waveform, sample by sample. Pulses and triangles are summed from their harmonics,
// and only from those well below half the sample rate, so that nothing folds back as
// a harsh inharmonic tone however high the note; partials fade out between
// FADE_FROM_HZ and FADE_TO_HZ, so a gliding note loses them smoothly. A triangle
// starts at 0, rising; a pulse in the middle of its low part.
class Oscillator {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr double FADE_FROM_HZ = 18000.0;
    static constexpr double FADE_TO_HZ = 20000.0;

    explicit Oscillator(Waveform wave);

    // The next sample, about -1 to 1 around a mean of 0, at the pitch given.
    double next(double hz);
    // The next `count` samples at the pitches given, the same values as next() of each
    // in turn, several samples' harmonics summed side by side (they do not depend on
    // one another), about twice as fast.
    void next(const double* hz, double* values, int count);

    // sin(2 pi turns) with plain arithmetic only, the same on every C library.
    static double sineOfTurns(double turns);

private:
    // Samples whose harmonics are summed side by side.
    static constexpr int LANES = 4;

    double harmonics(double hz) const;
    // harmonics() of LANES samples, at the pitches and turns given.
    void harmonics(const double* hz, const double* turns, double* values) const;
    // How many harmonics from the first stand below the limit at the pitch.
    std::size_t harmonicsBelow(double hz, double limit) const;
    double noise(double step);

    Waveform wave;
    // The amplitude of each harmonic, from the first; for a pulse the cosine's, for a
    // triangle the sine's.
    std::vector<double> amplitudes;
    // Where the cosines of a pulse start, as a share of its cycle.
    double offset = 0.0;
    double phase = 0.0;
    double noise_level = 0.0;
    Lfsr lfsr;
};

}  // namespace synth
