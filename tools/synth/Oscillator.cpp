#include "Oscillator.h"

#include <cmath>

namespace synth {

namespace {

const double PI = 3.14159265358979323846;

// Harmonics enough for the lowest note the game plays, 20 Hz and up.
constexpr int MOST_HARMONICS = static_cast<int>(Oscillator::FADE_TO_HZ / 20.0);

double dutyOf(Waveform wave) {
    switch (wave) {
        case Waveform::PULSE_25:
            return 0.25;
        case Waveform::PULSE_12:
            return 0.125;
        default:
            return 0.5;
    }
}

double fade(double hz) {
    if (hz <= Oscillator::FADE_FROM_HZ) {
        return 1.0;
    }
    if (hz >= Oscillator::FADE_TO_HZ) {
        return 0.0;
    }
    return (Oscillator::FADE_TO_HZ - hz) / (Oscillator::FADE_TO_HZ - Oscillator::FADE_FROM_HZ);
}

}  // namespace

double Oscillator::sineOfTurns(double turns) {
    // To [-0.25, 0.25] of a turn, where the series converges fast.
    double t = turns - std::floor(turns + 0.5);
    if (t > 0.25) {
        t = 0.5 - t;
    } else if (t < -0.25) {
        t = -0.5 - t;
    }
    const double x = 2.0 * PI * t;
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 8; ++n) {
        term = -term * x2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

// A pulse of duty d, high from phase 0 to d, less its mean: the cosines of the harmonics
// about the middle of the high part, 4 / (pi k) sin(pi k d) each. A triangle rising
// through 0 at phase 0: the odd sines, 8 / (pi k)^2 each with alternating signs.
Oscillator::Oscillator(Waveform wave) : wave(wave) {
    if (wave == Waveform::NOISE) {
        return;
    }
    amplitudes.assign(MOST_HARMONICS, 0.0);
    const double duty = dutyOf(wave);
    if (wave != Waveform::TRIANGLE) {
        offset = -duty / 2.0;
        // A narrow pulse sits mostly low, and nearer 0 there than high: it starts in the
        // middle of its low part, so that a fast attack rises from a small value.
        phase = (1.0 + duty) / 2.0;
    }
    for (int k = 1; k <= MOST_HARMONICS; ++k) {
        double& amplitude = amplitudes[static_cast<size_t>(k - 1)];
        if (wave == Waveform::TRIANGLE) {
            amplitude = k % 2 == 0 ? 0.0 : (k % 4 == 1 ? 8.0 : -8.0) / (PI * PI * k * k);
        } else {
            amplitude = 4.0 / (PI * k) * sineOfTurns(k * duty / 2.0);
        }
    }
}

double Oscillator::harmonics(double hz) const {
    // The k-th partial's angle, turned on from the first by rotating (cos, sin).
    const double turns = phase + offset;
    const double c1 = sineOfTurns(turns + 0.25);
    const double s1 = sineOfTurns(turns);
    double c = c1;
    double s = s1;
    double sum = 0.0;
    for (size_t k = 0; k < amplitudes.size(); ++k) {
        const double partial = hz * static_cast<double>(k + 1);
        if (partial >= FADE_TO_HZ) {
            break;
        }
        const double wave_value = wave == Waveform::TRIANGLE ? s : c;
        sum += amplitudes[k] * fade(partial) * wave_value;
        const double next_c = c * c1 - s * s1;
        s = s * c1 + c * s1;
        c = next_c;
    }
    return sum;
}

double Oscillator::next(double hz) {
    const double step = hz / SAMPLE_RATE;
    if (wave == Waveform::NOISE) {
        return noise(step);
    }
    const double value = harmonics(hz);
    phase += step;
    phase -= std::floor(phase);
    return value;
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
