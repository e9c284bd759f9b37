#pragma once

#include <string>
#include <vector>

namespace synth {

// One written note. Times are in ticks, TICKS_PER_BEAT to a quarter note. A chord
// (several pitches) is played as an arpeggio; no pitch at all is a drum hit.
struct Note {
    long long start = 0;
    long long length = 0;
    std::vector<double> pitches;
};

// Reads one part's notes from a compact text notation:
//
//   C4 F#5 Bb3   a note: name, optional # or b, octave (A4 is 440 Hz)
//   /4 /8. /8t   after a note: its length (1 whole to 32), dotted (.) or triplet (t);
//                a length stays in force for the notes after it
//   (C4 E4 G4)   a chord, played as a fast arpeggio
//   x            a hit, for drum parts
//   *            the note, chord or hit before, again
//   ~            holds the note before for longer
//   r            a rest
//   |            a bar line, checked to fall on a whole bar
//   [ ... ]3     the notes in brackets three times (twice without a count)
class Score {
public:
    static constexpr long long TICKS_PER_BEAT = 48;

    // -1, with the cause on standard error, when the notation is malformed.
    [[nodiscard]] int parse(const std::string& notation, int beats_per_bar);

    const std::vector<Note>& getNotes() const { return notes; }
    // Ticks from the start to the end of the last note or rest.
    long long getLength() const { return length; }

private:
    int fail(const std::string& cause, const std::string& text, size_t at);

    std::vector<Note> notes;
    long long length = 0;
};

}  // namespace synth
