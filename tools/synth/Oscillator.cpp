#include "Oscillator.h"

#include <cmath>

namespace synth {

namespace {

// The correction that turns a hard step at phase 0 into a band-limited one.
double blep(double t, double step) {
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - step) {
        t = (t - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double t) {
    return t >= 1.0 ? t - 1.0 : t;
}

}  // namespace

Oscillator::Oscillator(Waveform wave) : wave(wave) {}

double Oscillator::next(double hz) {
    const double step = hz / SAMPLE_RATE;
    double value = 0.0;
    switch (wave) {
        case Waveform::SQUARE:
            value = pulse(0.5, step);
            break;
        case Waveform::PULSE_25:
            value = pulse(0.25, step);
            break;
        case Waveform::PULSE_12:
            value = pulse(0.125, step);
            break;
        case Waveform::TRIANGLE:
            value = 4.0 * std::fabs(wrap(phase + 0.25) - 0.5) - 1.0;
            break;
        case Waveform::NOISE:
            return noise(step);
    }
    phase = wrap(phase + step);
    return value;
}

double Oscillator::pulse(double duty, double step) const {
    const double high = phase < duty ? 1.0 : -1.0;
    const double smoothed = high + blep(phase, step) - blep(wrap(phase + 1.0 - duty), step);
    // A narrow pulse sits mostly low; centring it keeps envelopes from thumping.
    return smoothed - (2.0 * duty - 1.0);
}

double Oscillator::noise(double step) {
    phase += step;
    while (phase >= 1.0) {
        phase -= 1.0;
        noise_level = lfsr.step();
    }
    return noise_level;
}

}  // namespace synth
