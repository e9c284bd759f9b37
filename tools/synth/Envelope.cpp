/*
 * Computes a tone's loudness sample by sample, the constructor turning seconds into sample counts
 * and next() walking through them once.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

#include "Oscillator.h"

namespace synth {

namespace {

long long samplesOf(double seconds) {
    return std::lround(seconds * Oscillator::SAMPLE_RATE);
}

}  // namespace

Envelope::Envelope(const EnvelopeShape& shape, long long hold_samples)
    : hold_samples(std::max(hold_samples, 1LL)),
      release_samples(std::max(samplesOf(shape.release), 1LL)),
      attack_samples(std::max(samplesOf(shape.attack), 1LL)),
      // A first-order step instead of exp(), which differs between C libraries.
      decay_factor(shape.decay > 0.0 ? 1.0 - 1.0 / (shape.decay * Oscillator::SAMPLE_RATE) : 0.0),
      sustain(shape.sustain) {}

double Envelope::next() {
    if (position >= length()) {
        return 0.0;
    }
    if (position < hold_samples) {
        if (position <= attack_samples) {
            level = static_cast<double>(position) / attack_samples;
        } else {
            level = sustain + (level - sustain) * decay_factor;
        }
        // Kept on every held sample, so a hold that ends inside the attack releases from the level
        // reached there, not from 1.
        release_from = level;
    } else {
        // Counts from 1, so the last sample, where released equals release_samples, gives exactly
        // 0.
        const long long released = position - hold_samples + 1;
        level = release_from * static_cast<double>(release_samples - released) / release_samples;
    }
    ++position;
    return level;
}

}  // namespace synth
