#include "Oscillator.h"

#include <algorithm>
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
    const std::size_t count = harmonicsBelow(hz, FADE_TO_HZ);
    for (std::size_t k = 0; k < count; ++k) {
        const double partial = hz * static_cast<double>(k + 1);
        const double wave_value = wave == Waveform::TRIANGLE ? s : c;
        sum += amplitudes[k] * fade(partial) * wave_value;
        const double next_c = c * c1 - s * s1;
        s = s * c1 + c * s1;
        c = next_c;
    }
    return sum;
}

// The first k from which hz * (k + 1) is no longer below the limit, or the harmonics'
// count: found near the quotient, and then exactly as the loops compare.
std::size_t Oscillator::harmonicsBelow(double hz, double limit) const {
    const std::size_t most = amplitudes.size();
    if (!(hz > 0.0)) {
        return most;
    }
    const double estimate = std::floor(limit / hz);
    std::size_t k =
        estimate < static_cast<double>(most) ? static_cast<std::size_t>(estimate) : most;
    while (k > 0 && !(hz * static_cast<double>(k) < limit)) {
        --k;
    }
    while (k < most && hz * static_cast<double>(k + 1) < limit) {
        ++k;
    }
    return k;
}

// The same operations as harmonics() for each sample, in the same order, so the same
// bits; the rotations of the lanes do not wait for one another. Below FADE_FROM_HZ the
// fade is 1, and multiplying by it changes no bit, so it is left out there.
void Oscillator::harmonics(const double* hz, const double* turns, double* values) const {
    double c1[LANES];
    double s1[LANES];
    double c[LANES];
    double s[LANES];
    double sum[LANES];
    std::size_t count[LANES];
    std::size_t unfaded = amplitudes.size();
    for (int j = 0; j < LANES; ++j) {
        c1[j] = sineOfTurns(turns[j] + 0.25);
        s1[j] = sineOfTurns(turns[j]);
        c[j] = c1[j];
        s[j] = s1[j];
        sum[j] = 0.0;
        count[j] = harmonicsBelow(hz[j], FADE_TO_HZ);
        // fade() is 1 up to FADE_FROM_HZ inclusive.
        unfaded = std::min(
            {unfaded, count[j], harmonicsBelow(hz[j], std::nextafter(FADE_FROM_HZ, FADE_TO_HZ))});
    }
    const bool triangle = wave == Waveform::TRIANGLE;
    for (std::size_t k = 0; k < unfaded; ++k) {
        const double amplitude = amplitudes[k];
        for (int j = 0; j < LANES; ++j) {
            sum[j] += amplitude * (triangle ? s[j] : c[j]);
            const double next_c = c[j] * c1[j] - s[j] * s1[j];
            s[j] = s[j] * c1[j] + c[j] * s1[j];
            c[j] = next_c;
        }
    }
    for (int j = 0; j < LANES; ++j) {
        for (std::size_t k = unfaded; k < count[j]; ++k) {
            const double partial = hz[j] * static_cast<double>(k + 1);
            sum[j] += amplitudes[k] * fade(partial) * (triangle ? s[j] : c[j]);
            const double next_c = c[j] * c1[j] - s[j] * s1[j];
            s[j] = s[j] * c1[j] + c[j] * s1[j];
            c[j] = next_c;
        }
        values[j] = sum[j];
    }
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

void Oscillator::next(const double* hz, double* values, int count) {
    int i = 0;
    if (wave != Waveform::NOISE) {
        for (; i + LANES <= count; i += LANES) {
            double turns[LANES];
            for (int j = 0; j < LANES; ++j) {
                turns[j] = phase + offset;
                phase += hz[i + j] / SAMPLE_RATE;
                phase -= std::floor(phase);
            }
            harmonics(hz + i, turns, values + i);
        }
    }
    for (; i < count; ++i) {
        values[i] = next(hz[i]);
    }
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
