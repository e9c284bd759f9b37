#pragma once

#include "Lfsr.h"
#include "Tone.h"

namespace synth {

// One waveform, sample by sample. The pulse edges are smoothed (polyBLEP) so that
// high notes do not fold back as harsh inharmonic tones; every waveform starts at 0.
class Oscillator {
public:
    static constexpr int SAMPLE_RATE = 44100;

    explicit Oscillator(Waveform wave);

    // The next sample, -1 to 1 around a mean of 0, at the pitch given.
    double next(double hz);

private:
    double pulse(double duty, double step) const;
    double noise(double step);

    Waveform wave;
    double phase = 0.0;
    double noise_level = 0.0;
    Lfsr lfsr;
};

}  // namespace synth
