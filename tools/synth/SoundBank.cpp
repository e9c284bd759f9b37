/*
 * Finds a sound by name and turns it into 16-bit samples, or writes them all out as WAV files.
 * Effects and songs take the same path: mix, high-pass, then quantise, so the peak is set on the
 * filtered signal.
 */
#include "SoundBank.h"

#include <cstdio>

#include "Effect.h"
#include "Renderer.h"
#include "Song.h"
#include "WavFile.h"

namespace synth {

// The web worker's sound indices are positions in this list, so its order must stay the same
// between calls.
std::vector<std::string> SoundBank::names() {
    std::vector<std::string> all;
    for (const Effect& effect : effects()) {
        all.push_back(effect.name);
    }
    for (const Song& song : songs()) {
        all.push_back(song.name);
    }
    return all;
}

// Effects are searched first, so one would hide a song of the same name. On failure samples is
// left as it was.
int SoundBank::render(const std::string& name, std::vector<std::int16_t>& samples) {
    for (const Effect& effect : effects()) {
        if (effect.name == name) {
            std::vector<double> mix = Renderer::renderEffect(effect);
            Renderer::highPass(mix, false);
            samples = Renderer::quantise(mix, effect.peak);
            // The filter's tail ends where its ringing rounds to silence, and one 0.
            while (samples.size() > 1 && samples[samples.size() - 2] == 0 && samples.back() == 0) {
                samples.pop_back();
            }
            return 0;
        }
    }
    for (const Song& song : songs()) {
        if (song.name == name) {
            std::vector<double> mix;
            if (Renderer::renderSong(song, mix) != 0) {
                return -1;
            }
            Renderer::highPass(mix, true);
            samples = Renderer::quantise(mix, song.peak);
            return 0;
        }
    }
    std::fprintf(stderr, "ERROR in SoundBank.render(): no sound named \"%s\".\n", name.c_str());
    return -1;
}

// Stops at the first failure; files written before it stay in the folder.
int SoundBank::writeAll(const std::string& folder) {
    for (const std::string& name : names()) {
        std::vector<std::int16_t> samples;
        if (render(name, samples) != 0 ||
            WavFile::write(folder + "/" + name + ".wav", samples) != 0) {
            return -1;
        }
    }
    return 0;
}

}  // namespace synth
