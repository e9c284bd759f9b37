#pragma once

#include <string>
#include <vector>

#include "Tone.h"

namespace synth {

// How a part's notes sound. In a pitched instrument each layer's hz is a multiple of
// the written pitch and the note is held for legato of its written length; in a
// drum every layer keeps its own pitch and hold.
struct Instrument {
    std::vector<Tone> layers;
    bool pitched = true;
    double legato = 0.9;
};

// One line of a song, in the notation that Score reads.
struct Part {
    std::string name;
    Instrument instrument;
    std::string notes;
};

// A tune that loops: every part lasts the same whole number of bars.
struct Song {
    std::string name;
    int bpm = 120;
    int beats_per_bar = 4;
    // The loudest sample as a share of full scale.
    double peak = 0.7;
    std::vector<Part> parts;
};

// The game's three tunes.
const std::vector<Song>& songs();

}  // namespace synth
