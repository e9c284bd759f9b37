/*
 * Mixes songs and effects into buffers of doubles, then filters them and scales them to 16-bit
 * samples. For a song, readParts() parses and checks the scores before the mix is sized, and
 * addPart() turns notes into tones; an effect's cues go straight to addTone(), where both paths
 * meet. addTone() adds to what the mix holds and wraps at its end, so the buffer must be zeroed
 * and at full length first. highPass() changes the peak that quantise() measures, so it belongs
 * before it.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Envelope.h"
#include "Oscillator.h"

namespace synth {

namespace {

const double PI = 3.14159265358979323846;

long long samplesOf(double seconds) {
    return std::lround(seconds * Oscillator::SAMPLE_RATE);
}

long long ticksToSamples(long long ticks, int bpm) {
    // Multiplying before dividing keeps the loss under one sample: a beat at 120 bpm gives 44100 *
    // 60 / 120 = 22050. bpm must not be 0.
    return ticks * Oscillator::SAMPLE_RATE * 60 / (bpm * Score::TICKS_PER_BEAT);
}

// A triangle from -1 to 1 that starts at 0, for the vibrato.
double wobble(double phase) {
    // The quarter-turn shift puts phase 0 at t = 0.25, where the result is 0; from there it falls
    // to -1 at phase 0.25 and reaches 1 at 0.75.
    const double t = phase + 0.25 - std::floor(phase + 0.25);
    return 4.0 * std::fabs(t - 0.5) - 1.0;
}

// The pitch of sample i of a tone: its arpeggio step or glide, then its vibrato.
double pitchAt(const Tone& tone, long long i) {
    double hz = tone.hz;
    // An arpeggio wins over a glide, and its entries are pitches in Hz that replace tone.hz,
    // repeating from the first after the last.
    if (!tone.arpeggio.empty()) {
        const long long step = std::max(samplesOf(tone.arpeggio_seconds), 1LL);
        hz = tone.arpeggio[static_cast<size_t>(i / step) % tone.arpeggio.size()];
    } else if (tone.glide_hz > 0.0) {
        const long long glide = std::max(samplesOf(tone.glide_seconds), 1LL);
        // Linear in Hz, and capped at 1 so the pitch stays on glide_hz once there.
        const double t = std::min(static_cast<double>(i) / glide, 1.0);
        hz += (tone.glide_hz - tone.hz) * t;
    }
    const long long vibrato_from = samplesOf(tone.vibrato_delay);
    if (tone.vibrato_depth > 0.0 && i > vibrato_from) {
        const double phase =
            static_cast<double>(i - vibrato_from) * tone.vibrato_hz / Oscillator::SAMPLE_RATE;
        hz *= 1.0 + tone.vibrato_depth * wobble(phase);
    }
    return hz;
}

}  // namespace

long long Renderer::toneLength(const Tone& tone) {
    return Envelope(tone.envelope, samplesOf(tone.hold)).length();
}

void Renderer::addTone(std::vector<double>& mix, long long start, const Tone& tone) {
    // The index into the mix is taken modulo its size, which must not be 0.
    if (mix.empty()) {
        return;
    }
    Envelope envelope(tone.envelope, samplesOf(tone.hold));
    Oscillator oscillator(tone.wave);
    const long long length = envelope.length();
    const long long size = static_cast<long long>(mix.size());
    double filtered = 0.0;
    // The oscillator renders a block of samples at a time, at their pitches.
    constexpr int BLOCK = 256;
    double pitches[BLOCK];
    double values[BLOCK];
    for (long long from = 0; from < length; from += BLOCK) {
        const int count = static_cast<int>(std::min<long long>(BLOCK, length - from));
        for (int b = 0; b < count; ++b) {
            pitches[b] = pitchAt(tone, from + b);
        }
        oscillator.next(pitches, values, count);
        for (int b = 0; b < count; ++b) {
            const long long i = from + b;
            double value = values[b];
            // Filtering before the envelope keeps the end of the tone at exactly 0.
            if (tone.lowpass_hz > 0.0) {
                const double end =
                    tone.lowpass_end_hz > 0.0 ? tone.lowpass_end_hz : tone.lowpass_hz;
                // The cutoff moves in a straight line over the tone's whole length, release
                // included: from 7000 to 300 Hz it stands at 3650 halfway.
                const double cutoff = tone.lowpass_hz + (end - tone.lowpass_hz) * i / length;
                const double w = 2.0 * PI * cutoff / Oscillator::SAMPLE_RATE;
                filtered += w / (1.0 + w) * (value - filtered);
                value = filtered;
            }
            // A tone running past the end wraps to the start, so a release at the end of a loop
            // sounds under its beginning.
            mix[static_cast<size_t>((start + i) % size)] += tone.gain * envelope.next() * value;
        }
    }
}

int Renderer::readParts(const Song& song, std::vector<Score>& scores, long long& loop_samples) {
    if (song.parts.empty()) {
        std::fprintf(stderr, "ERROR in Renderer.renderSong(): \"%s\" has no parts.\n",
                     song.name.c_str());
        return -1;
    }
    scores.assign(song.parts.size(), Score());
    const long long bar = song.beats_per_bar * Score::TICKS_PER_BEAT;
    for (size_t i = 0; i < scores.size(); ++i) {
        if (scores[i].parse(song.parts[i].notes, song.beats_per_bar) != 0) {
            std::fprintf(stderr, "ERROR in Renderer.renderSong(): part \"%s\" of \"%s\".\n",
                         song.parts[i].name.c_str(), song.name.c_str());
            return -1;
        }
        const long long length = scores[i].getLength();
        // The parts wrap in one buffer sized by the first, so each must last as long as it, in
        // whole bars, and not be empty.
        if (length == 0 || length % bar != 0 || length != scores[0].getLength()) {
            std::fprintf(
                stderr,
                "ERROR in Renderer.renderSong(): part \"%s\" of \"%s\" is %lld beats long, "
                "the first part %lld.\n",
                song.parts[i].name.c_str(), song.name.c_str(), length / Score::TICKS_PER_BEAT,
                scores[0].getLength() / Score::TICKS_PER_BEAT);
            return -1;
        }
    }
    loop_samples = ticksToSamples(scores[0].getLength(), song.bpm);
    return 0;
}

void Renderer::addPart(const Song& song, const Part& part, const Score& score, long long offset,
                       std::vector<double>& mix) {
    for (const Note& note : score.getNotes()) {
        // Both ends are converted from the song's start, not the length by itself, so rounding
        // does not add up from note to note.
        const long long start = ticksToSamples(note.start, song.bpm);
        const long long end = ticksToSamples(note.start + note.length, song.bpm);
        for (Tone tone : part.instrument.layers) {
            if (part.instrument.pitched && !note.pitches.empty()) {
                // In a pitched instrument a layer's hz is a factor on the note's pitch: 2 on a 440
                // Hz note gives 880.
                const double multiple = tone.hz;
                tone.hz = note.pitches[0] * multiple;
                if (note.pitches.size() > 1) {
                    tone.arpeggio.clear();
                    for (double pitch : note.pitches) {
                        tone.arpeggio.push_back(pitch * multiple);
                    }
                }
                // The release comes on top of this hold: legato 0.9 on a note of 22050 samples
                // holds 19845, or 0.45 seconds.
                tone.hold = part.instrument.legato * (end - start) / Oscillator::SAMPLE_RATE;
            }
            addTone(mix, offset + start, tone);
        }
    }
}

int Renderer::renderSong(const Song& song, std::vector<double>& mix) {
    std::vector<Score> scores;
    long long loop = 0;
    // Checked before mix is touched, so a failed song leaves it as it was.
    if (readParts(song, scores, loop) != 0) {
        return -1;
    }
    mix.assign(static_cast<size_t>(loop), 0.0);
    for (size_t i = 0; i < scores.size(); ++i) {
        addPart(song, song.parts[i], scores[i], 0, mix);
    }
    return 0;
}

int Renderer::renderPart(const Song& song, size_t part, int passes, std::vector<double>& mix) {
    std::vector<Score> scores;
    long long loop = 0;
    if (part >= song.parts.size() || passes < 1 || readParts(song, scores, loop) != 0) {
        return -1;
    }
    mix.assign(static_cast<size_t>(loop * passes), 0.0);
    for (int pass = 0; pass < passes; ++pass) {
        // Releases ring on into the next pass; those of the last wrap to the first.
        addPart(song, song.parts[part], scores[part], loop * pass, mix);
    }
    return 0;
}

std::vector<double> Renderer::renderEffect(const Effect& effect) {
    long long length = 0;
    for (const Cue& cue : effect.cues) {
        // The latest end of any layer, so that addTone() has no need to wrap; without cues the mix
        // is empty.
        length = std::max(length, samplesOf(cue.start) + toneLength(cue.tone));
    }
    std::vector<double> mix(static_cast<size_t>(length), 0.0);
    for (const Cue& cue : effect.cues) {
        addTone(mix, samplesOf(cue.start), cue.tone);
    }
    return mix;
}

namespace {

// A fourth-order Butterworth high-pass, two second-order sections (bilinear transform),
// each keeping the last two inputs and outputs.
class HighPass {
public:
    HighPass() {
        // The tangent makes up for the bilinear transform's bending of frequencies, so the cutoff
        // falls on HIGH_PASS_HZ itself.
        const double k = std::tan(PI * Renderer::HIGH_PASS_HZ / Oscillator::SAMPLE_RATE);
        const double qs[SECTIONS] = {0.54119610014619698, 1.3065629648763766};
        for (int s = 0; s < SECTIONS; ++s) {
            const double norm = 1.0 / (1.0 + k / qs[s] + k * k);
            sections[s].b = norm;
            sections[s].a1 = 2.0 * (k * k - 1.0) * norm;
            sections[s].a2 = (1.0 - k / qs[s] + k * k) * norm;
        }
    }

    double next(double value) {
        for (Section& s : sections) {
            // The input weights 1, -2, 1 cancel for a steady value, which is how a constant offset
            // is removed.
            const double out = s.b * (value - 2.0 * s.x1 + s.x2) - s.a1 * s.y1 - s.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = value;
            s.y2 = s.y1;
            s.y1 = out;
            // The next section filters this one's output, so the two run in series.
            value = out;
        }
        return value;
    }

private:
    static constexpr int SECTIONS = 2;
    struct Section {
        double b = 0.0;
        double a1 = 0.0;
        double a2 = 0.0;
        double x1 = 0.0;
        double x2 = 0.0;
        double y1 = 0.0;
        double y2 = 0.0;
    };
    Section sections[SECTIONS];
};

// Long enough for the filter's ringing to fall under half a step of 16 bits; the
// silence past that is cut off once the samples are rounded.
constexpr double HIGH_PASS_TAIL_SECONDS = 0.25;

}  // namespace

void Renderer::highPass(std::vector<double>& mix, bool looping) {
    HighPass filter;
    // A loop keeps its length, so that it still repeats on the bar; a sound played once gets 11025
    // zeros more.
    if (!looping && !mix.empty()) {
        mix.resize(mix.size() + static_cast<size_t>(samplesOf(HIGH_PASS_TAIL_SECONDS)), 0.0);
    }
    for (double& value : mix) {
        value = filter.next(value);
    }
}

std::vector<std::int16_t> Renderer::quantise(const std::vector<double>& mix, double peak) {
    double loudest = 0.0;
    for (double value : mix) {
        loudest = std::max(loudest, std::fabs(value));
    }
    // Capping peak at 1 keeps the loudest sample within 32767, so it fits 16 bits: with peak 0.38
    // and loudest 2.0 it becomes 12451. Silence gets scale 0 instead of a division by 0.
    const double scale = loudest > 0.0 ? std::min(peak, 1.0) * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (double value : mix) {
        samples.push_back(static_cast<std::int16_t>(std::lround(value * scale)));
    }
    return samples;
}

}  // namespace synth
