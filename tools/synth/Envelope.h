#pragma once

#include "Tone.h"

namespace synth {

// Attack, decay and sustain while the note is held, then a straight release that
// ends on exactly 0, so a tone never stops with a click.
class Envelope {
public:
    Envelope(const EnvelopeShape& shape, long long hold_samples);

    // Samples from the start to the end of the release.
    long long length() const { return hold_samples + release_samples; }
    // The level of the next sample; 0 at the first and the last.
    double next();

private:
    long long hold_samples;
    long long release_samples;
    long long attack_samples;
    double decay_factor;
    double sustain;
    long long position = 0;
    double level = 0.0;
    double release_from = 0.0;
};

}  // namespace synth
