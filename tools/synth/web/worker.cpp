// The synthesizer in a web worker (sounds-worker.js): the page renders the game's sounds
// at load instead of downloading them, the same bytes tallowick-synth writes.

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "SoundBank.h"
#include "WavFile.h"

namespace {

std::string rendered;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tw_synth_count() {
    return static_cast<int>(synth::SoundBank::names().size());
}

// The name of sound `index`, for its file: "<name>.wav".
EMSCRIPTEN_KEEPALIVE const char* tw_synth_name(int index) {
    static std::string name;
    name = synth::SoundBank::names().at(static_cast<std::size_t>(index));
    return name.c_str();
}

// Renders sound `index` as a WAV file: its bytes at the address returned, tw_synth_size()
// of them, until the next call; null when it cannot be rendered.
EMSCRIPTEN_KEEPALIVE const char* tw_synth_render(int index) {
    std::vector<std::int16_t> samples;
    if (synth::SoundBank::render(tw_synth_name(index), samples) != 0) {
        return nullptr;
    }
    rendered = synth::WavFile::encode(samples);
    return rendered.data();
}

EMSCRIPTEN_KEEPALIVE int tw_synth_size() {
    return static_cast<int>(rendered.size());
}
}  // extern "C"
