#pragma once

#include <string>
#include <vector>

#include "Tone.h"

namespace synth {

// One layer of an effect and the second at which it starts.
struct Cue {
    double start = 0.0;
    Tone tone;
};

// A sound played once: it runs until its last layer has faded to silence.
struct Effect {
    std::string name;
    // The loudest sample as a share of full scale.
    double peak = 0.8;
    std::vector<Cue> cues;
};

// The game's three effects.
const std::vector<Effect>& effects();

}  // namespace synth
