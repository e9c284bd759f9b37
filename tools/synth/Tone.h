#pragma once

#include <vector>

namespace synth {

// The voices of an 8-bit sound chip.
enum class Waveform : int {
    SQUARE = 0,
    PULSE_25 = 1,
    PULSE_12 = 2,
    TRIANGLE = 3,
    NOISE = 4,
};

// Times in seconds. The decay is a time constant: the level falls towards the
// sustain level by about two thirds of the way in that time.
struct EnvelopeShape {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

// One sounding voice: a waveform with its pitch movement, its filter and its envelope.
struct Tone {
    Tone() = default;
    Tone(Waveform wave, double hz, EnvelopeShape envelope, double hold, double gain)
        : wave(wave), hz(hz), envelope(envelope), hold(hold), gain(gain) {}

    // This tone sliding to another pitch, for building tones in one expression.
    Tone gliding(double to_hz, double seconds) const {
        Tone slid = *this;
        slid.glide_hz = to_hz;
        slid.glide_seconds = seconds;
        return slid;
    }

    Waveform wave = Waveform::SQUARE;
    // Start pitch in Hz; for noise, the rate at which the generator steps.
    double hz = 1.0;
    // Pitch reached after glide_seconds, in a straight line; 0 keeps the pitch.
    double glide_hz = 0.0;
    double glide_seconds = 0.0;
    // Pitches taken in turn, each for arpeggio_seconds, in place of hz: a chord on one voice.
    std::vector<double> arpeggio;
    double arpeggio_seconds = 0.033;
    // Depth as a share of the pitch, starting vibrato_delay seconds in.
    double vibrato_depth = 0.0;
    double vibrato_hz = 5.5;
    double vibrato_delay = 0.2;
    // One-pole low-pass cutoff moving from lowpass_hz to lowpass_end_hz over the tone;
    // 0 leaves the waveform as it is.
    double lowpass_hz = 0.0;
    double lowpass_end_hz = 0.0;
    EnvelopeShape envelope;
    // Seconds before the release starts.
    double hold = 0.1;
    double gain = 1.0;
};

}  // namespace synth
