#include "Effect.h"

namespace synth {

namespace {

// The levels set the balance, by the loudness (RMS) of each whole sound: the stack, the
// rewarding moment, at least as loud as the drop, which is much the denser of the two,
// and the tunes (Song.cpp) a few dB under both.
constexpr double DROP_PEAK = 0.38;
constexpr double STACK_PEAK = 0.95;

// A blip as the crate lets go, then a whistle falling away under it.
Effect crateDrop() {
    const Tone blip(Waveform::SQUARE, 2637.0, {0.002, 0.02, 0.0, 0.01}, 0.03, 0.35);
    Tone whistle =
        Tone(Waveform::PULSE_25, 1760.0, {0.004, 0.3, 0.5, 0.05}, 0.25, 0.6).gliding(520.0, 0.28);
    whistle.vibrato_depth = 0.015;
    whistle.vibrato_hz = 14.0;
    whistle.vibrato_delay = 0.0;
    return {"crate-drop", DROP_PEAK, {{0.0, blip}, {0.02, whistle}}};
}

// A wooden thunk with a clack on top, and a bright ping ringing after it.
Effect crateStack() {
    const Tone thunk =
        Tone(Waveform::TRIANGLE, 190.0, {0.001, 0.06, 0.0, 0.04}, 0.12, 1.0).gliding(50.0, 0.08);
    Tone clack(Waveform::NOISE, 12000.0, {0.001, 0.012, 0.0, 0.01}, 0.025, 0.6);
    clack.lowpass_hz = 6000.0;
    const Tone ping(Waveform::SQUARE, 1568.0, {0.002, 0.07, 0.0, 0.05}, 0.24, 0.3);
    const Tone overtone(Waveform::TRIANGLE, 3136.0, {0.002, 0.05, 0.0, 0.04}, 0.2, 0.2);
    return {
        "crate-stack", STACK_PEAK, {{0.0, thunk}, {0.0, clack}, {0.01, ping}, {0.01, overtone}}};
}

// A crack, a burst of noise that darkens as it falls, and a long long low rumble.
Effect crateExplode() {
    const Tone crack(Waveform::NOISE, 16000.0, {0.001, 0.05, 0.0, 0.03}, 0.08, 0.6);
    Tone burst =
        Tone(Waveform::NOISE, 6000.0, {0.002, 0.45, 0.0, 0.3}, 1.2, 1.0).gliding(400.0, 1.2);
    burst.lowpass_hz = 7000.0;
    burst.lowpass_end_hz = 300.0;
    Tone rumble(Waveform::NOISE, 150.0, {0.01, 0.6, 0.0, 0.3}, 1.2, 1.6);
    rumble.lowpass_hz = 120.0;
    const Tone boom =
        Tone(Waveform::TRIANGLE, 90.0, {0.002, 0.3, 0.0, 0.2}, 0.8, 0.7).gliding(30.0, 0.8);
    return {"crate-explode", 0.8, {{0.0, crack}, {0.0, burst}, {0.0, rumble}, {0.0, boom}}};
}

}  // namespace

const std::vector<Effect>& effects() {
    static const std::vector<Effect> all = {crateDrop(), crateStack(), crateExplode()};
    return all;
}

}  // namespace synth
