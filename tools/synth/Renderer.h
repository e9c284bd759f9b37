#pragma once

#include <cstdint>
#include <vector>

#include "Effect.h"
#include "Score.h"
#include "Song.h"
#include "Tone.h"

namespace synth {

// Turns tones, songs and effects into samples at Oscillator::SAMPLE_RATE. Mixing is
// done in doubles with plain arithmetic only, so every build gives the same bytes.
class Renderer {
public:
    static constexpr double HIGH_PASS_HZ = 20.0;

    // Samples from a tone's start to the end of its release.
    static long long toneLength(const Tone& tone);
    // Adds the tone into mix from sample start on. What runs past the end comes round
    // to the front, as it would when the mix is played over and over.
    static void addTone(std::vector<double>& mix, long long start, const Tone& tone);

    // The song's loop, every part mixed: its last sample runs on into its first.
    // -1 when a part does not parse or the parts differ in length.
    [[nodiscard]] static int renderSong(const Song& song, std::vector<double>& mix);
    // One part alone, played passes times in a row, without the other parts.
    [[nodiscard]] static int renderPart(const Song& song, size_t part, int passes,
                                        std::vector<double>& mix);
    static std::vector<double> renderEffect(const Effect& effect);

    // Takes out what lies below hearing, under HIGH_PASS_HZ: it moves the speaker and
    // takes headroom, and nobody hears it. Filtered from silence, as the mix is first
    // heard; a loop's start then differs from its steady state by far less than a
    // step of 16 bits. A mix played once gets the tail the filter rings on with.
    static void highPass(std::vector<double>& mix, bool looping);

    // Scales the mix so its loudest sample is peak of full scale, and rounds to 16 bits.
    static std::vector<std::int16_t> quantise(const std::vector<double>& mix, double peak);

private:
    static int readParts(const Song& song, std::vector<Score>& scores, long long& loop_samples);
    static void addPart(const Song& song, const Part& part, const Score& score, long long offset,
                        std::vector<double>& mix);
};

}  // namespace synth
