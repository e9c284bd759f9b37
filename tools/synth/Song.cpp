#include "Song.h"

#include <utility>

namespace synth {

namespace {

// Under the effects: see the levels in Effect.cpp.
constexpr double TUNE_PEAK = 0.4;

// A pitched voice: hz 1 follows the written note.
Instrument voice(Waveform wave, EnvelopeShape envelope, double gain, double legato) {
    return {{Tone(wave, 1.0, envelope, 0.0, gain)}, true, legato};
}

// A singing lead that starts to waver on its longer notes.
Instrument lead(Waveform wave, EnvelopeShape envelope, double gain) {
    Instrument instrument = voice(wave, envelope, gain, 0.9);
    instrument.layers[0].vibrato_depth = 0.006;
    instrument.layers[0].vibrato_delay = 0.18;
    return instrument;
}

Instrument triangleBass(double legato) {
    return voice(Waveform::TRIANGLE, {0.003, 0.3, 0.7, 0.03}, 0.5, legato);
}

Instrument chordPulse(double gain) {
    return voice(Waveform::PULSE_12, {0.003, 0.12, 0.45, 0.04}, gain, 0.8);
}

Instrument drum(std::vector<Tone> layers) {
    return {std::move(layers), false, 1.0};
}

// A triangle dropping fast from a knock to a thud, the chip's bass drum.
Instrument kick(double gain) {
    return drum({Tone(Waveform::TRIANGLE, 170.0, {0.001, 0.07, 0.0, 0.03}, 0.11, gain)
                     .gliding(45.0, 0.08)});
}

// Mid noise over a short falling tone.
Instrument snare(double gain) {
    Tone rattle(Waveform::NOISE, 7000.0, {0.001, 0.06, 0.0, 0.04}, 0.1, gain);
    rattle.lowpass_hz = 9000.0;
    return drum({Tone(Waveform::TRIANGLE, 220.0, {0.001, 0.04, 0.0, 0.02}, 0.06, gain * 0.6)
                     .gliding(140.0, 0.05),
                 rattle});
}

Instrument hat(double gain) {
    return drum({Tone(Waveform::NOISE, 18000.0, {0.0005, 0.015, 0.0, 0.015}, 0.025, gain)});
}

Instrument crash(double gain) {
    return drum({Tone(Waveform::NOISE, 13000.0, {0.001, 0.35, 0.0, 0.4}, 0.8, gain)});
}

// C major at an easy walk; the last bar climbs back to the first. Every part falls
// silent just before the loop point, so the tune can start from silence without a tick.
Song menuMusic() {
    Song song{"menu-music", 126, 4, TUNE_PEAK, {}};
    song.parts = {
        {"lead", lead(Waveform::PULSE_25, {0.004, 0.25, 0.6, 0.06}, 0.28),
         // A: the invitation, up and back down
         "E5/8 G5 C6/4 B5/8 G5 E5/4 | A5/4. G5/8 E5/4 C5 |"
         "F5/8 A5 C6/4 A5/8 F5 A5/4 | G5/4. F5/8 E5/4 D5 |"
         // A': the answer climbs higher, then steps home chromatically
         "E5/8 G5 C6/4 D6/8 C6 B5 G5 | A5/4 C6 E6/4. D6/8 |"
         "C6/4. A5/8 F5/4 A5 | G5/2 B4/8 C5 D5 D#5/16 r |"},
        {"chords", chordPulse(0.16),
         // Off-beat chords, the same under both halves
         "[ [r/8 (C4 E4 G4)]4 | [r/8 (A3 C4 E4)]4 |"
         "  [r/8 (F3 A3 C4)]4 | [r/8 (G3 B3 D4)]4 | ]"},
        {"bass", triangleBass(0.85),
         "C3/4 G2 C3 G2 | A2 E2 A2 E2 | F2 C3 F2 C3 | G2 D3 G2 D3 |"
         "C3/4 G2 C3 G2 | A2 E2 A2 E2 | F2 C3 F2 C3 | G2/4 D3 G2/8 A2 B2/4 |"},
        {"kick", kick(0.55), "[x/4 r x r |]8"},
        {"snare", snare(0.16), "[r/4 x r x |]8"},
        {"hat", hat(0.1), "[r/8 x r x r x r x |]8"},
    };
    return song;
}

// A minor at a run: octave bass, chords pushing in threes and a four-to-the-floor kick.
// As in every tune, nothing is left sounding at the loop point.
Song gameMusic() {
    Song song{"game-music", 150, 4, TUNE_PEAK, {}};
    song.parts = {
        {"lead", lead(Waveform::SQUARE, {0.002, 0.15, 0.5, 0.04}, 0.2),
         // A: the riff, ending on the dominant
         "E5/8 E5 A5 E5 C6/8. B5/16 A5/8 G5 | F5/8 F5 A5 F5 C6/4 A5 |"
         "G5/8 G5 B5 G5 D6/8. C6/16 B5/8 G5 | G#5/4. E5/8 B5/4 G#5 |"
         // A': the riff again, coming to rest
         "E5/8 E5 A5 E5 C6/8. B5/16 A5/8 G5 | F5/8 F5 A5 F5 C6/8. D6/16 C6/8 A5 |"
         "B5/8 C6 D6 B5 G5/4 D6 | C6/4. B5/8 A5/2 |"
         // B: the climb, and back to the riff through the dominant
         "D6/8. C6/16 A5/8 F5 D5/4 F5/8 A5 | C6/8. B5/16 A5/8 E5 C5/4 E5/8 A5 |"
         "F5/8 A5 C6 F6 E6 C6 A5 C6 | B5/4 G#5 E5 r/8 D#5/16 r |"},
        {"chords", chordPulse(0.13),
         // A and A'
         "(A3 C4 E4)/4. * */4 | (F3 A3 C4)/4. * */4 |"
         "(G3 B3 D4)/4. * */4 | (E3 G#3 B3)/4. * */4 |"
         "(A3 C4 E4)/4. * */4 | (F3 A3 C4)/4. * */4 |"
         "(G3 B3 D4)/4. * */4 | (A3 C4 E4)/4. * */4 |"
         // B
         "(D3 F3 A3)/4. * */4 | (A3 C4 E4)/4. * */4 |"
         "(F3 A3 C4)/4. * */4 | (E3 G#3 B3)/4. * */4 |"},
        {"bass", triangleBass(0.7),
         // A and A'
         "[A2/8 A3]4 | [F2/8 F3]4 | [G2/8 G3]4 | [E2/8 E3]4 |"
         "[A2/8 A3]4 | [F2/8 F3]4 | [G2/8 G3]4 | [A2/8 A3]4 |"
         // B, walking up to the riff at the end
         "[D2/8 D3]4 | [A2/8 A3]4 | [F2/8 F3]4 | [E2/8 E3]2 E2 E3 G#2 B2 |"},
        {"kick", kick(0.5), "[x/4 x x x |]12"},
        // A roll into the top of the loop, its last stroke left out so it has died away there
        {"snare", snare(0.17), "[r/4 x r x |]11 r/4 x r x/16 x x r |"},
        {"hat", hat(0.09), "[x/8 x x x x x x x |]12"},
    };
    return song;
}

// A brass fanfare in C: triplet calls, then the flat sixth and seventh for the big finish.
// The last bar is clipped short so the loop point falls in silence.
Song prizeMusic() {
    Song song{"prize-music", 168, 4, TUNE_PEAK, {}};
    song.parts = {
        {"trumpet", lead(Waveform::PULSE_25, {0.01, 0.3, 0.7, 0.06}, 0.26),
         // The call, climbing to the tonic twice
         "C5/8t C5 C5 E5/4 G5/2 | E5/8t E5 E5 G5/4 C6/2 |"
         "A5/4. G5/8 F5/4 A5 | G5/2 r/4 E5/8t F5 G5 |"
         // The finish, then the dominant to go round again
         "Ab5/4. G5/8 Ab5/4 C6 | Bb5/4. Ab5/8 Bb5/4 D6 |"
         "C6/2 G5/8t A5 B5 C6/4 | D6/2 B5/4 G5/8 r |"},
        {"horn", voice(Waveform::PULSE_25, {0.01, 0.3, 0.7, 0.06}, 0.16, 0.9),
         // The trumpet's line a third or a fourth below
         "G4/8t G4 G4 C5/4 E5/2 | C5/8t C5 C5 E5/4 G5/2 |"
         "F5/4. E5/8 C5/4 F5 | E5/2 r/4 C5/8t D5 E5 |"
         "Eb5/4. Eb5/8 Eb5/4 Ab5 | F5/4. F5/8 F5/4 Bb5 |"
         "G5/2 E5/8t F5 G5 G5/4 | B5/2 G5/4 D5/8 r |"},
        {"chords", chordPulse(0.1),
         "(C4 E4 G4)/1 | * | (F4 A4 C5) | (C4 E4 G4) |"
         "(Ab3 C4 Eb4) | (Bb3 D4 F4) | (C4 E4 G4) | (B3 D4 G4) |"},
        {"bass", triangleBass(0.85),
         "C3/4 G2 C3 G2 | C3 G2 C3 E3 | F2 C3 F2 A2 | C3 G2 C3 G2 |"
         "Ab2 Eb3 Ab2 Eb3 | Bb2 F3 Bb2 F3 | C3 G2 C3 E3 | G2 D3 B2 G2 |"},
        {"kick", kick(0.5), "[x/4 r x r |]8"},
        // A march with a triplet roll on every fourth beat, the last one cut to two strokes
        {"snare", snare(0.16), "[r/4 x r x/8t x x |]7 r/4 x r x/8t x r |"},
        {"crash", crash(0.1), "x/1 | r | r | r | x | r | x | r |"},
    };
    return song;
}

}  // namespace

const std::vector<Song>& songs() {
    static const std::vector<Song> all = {menuMusic(), gameMusic(), prizeMusic()};
    return all;
}

}  // namespace synth
