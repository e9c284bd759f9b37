#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "Oscillator.h"
#include "Renderer.h"
#include "Score.h"
#include "Song.h"
#include "SoundBank.h"
#include "TestSupport.h"
#include "WavFile.h"

using synth::Renderer;
using synth::Score;

namespace {

struct TrackCase {
    const char* name;
    double shortest;
    double longest;
};

const TrackCase EFFECTS[] = {
    {"crate-drop", 0.2, 0.4},
    {"crate-stack", 0.2, 0.4},
    {"crate-explode", 1.2, 1.8},
};

const TrackCase TUNES[] = {
    {"menu-music", 8.0, 16.0},
    {"game-music", 12.0, 20.0},
    {"prize-music", 8.0, 12.0},
};

const int FULL_SCALE = 32767;

void PrintTo(const TrackCase& track, std::ostream* out) {
    *out << track.name;
}

std::string testName(const ::testing::TestParamInfo<TrackCase>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::vector<std::int16_t> rendered(const std::string& name) {
    std::vector<std::int16_t> samples;
    EXPECT_EQ(synth::SoundBank::render(name, samples), 0);
    return samples;
}

std::uint32_t field(const std::string& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

int peakOf(const std::vector<std::int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

const synth::Song& songNamed(const std::string& name) {
    const auto& all = synth::songs();
    return *std::find_if(all.begin(), all.end(),
                         [&name](const synth::Song& song) { return song.name == name; });
}

class TrackTest : public ::testing::TestWithParam<TrackCase> {};
class EffectTest : public TrackTest {};
class TuneTest : public TrackTest {};

// The game loads the staged file; it must be exactly what a fresh rendering gives.
TEST_P(TrackTest, RendersTheSameBytesEveryTimeAsStagedForTheGame) {
    const std::string name = GetParam().name;
    const std::string first = synth::WavFile::encode(rendered(name));
    const std::string second = synth::WavFile::encode(rendered(name));
    EXPECT_TRUE(first == second);
    const std::string staged =
        tw_test::readFile(std::string(TW_RUN_DIR) + "/sounds/" + name + ".wav");
    EXPECT_EQ(staged.size(), first.size());
    EXPECT_TRUE(staged == first);
}

TEST_P(TrackTest, IsPlainPcmWaveThatSfmlDecodes) {
    const std::vector<std::int16_t> samples = rendered(GetParam().name);
    const std::string bytes = synth::WavFile::encode(samples);
    ASSERT_EQ(bytes.size(), 44 + 2 * samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(field(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(field(bytes, 16, 4), 16u);
    EXPECT_EQ(field(bytes, 20, 2), 1u);
    EXPECT_EQ(field(bytes, 22, 2), 1u);
    EXPECT_EQ(field(bytes, 24, 4), 44100u);
    EXPECT_EQ(field(bytes, 28, 4), 88200u);
    EXPECT_EQ(field(bytes, 32, 2), 2u);
    EXPECT_EQ(field(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(field(bytes, 40, 4), bytes.size() - 44);
    const double seconds = samples.size() / 44100.0;
    EXPECT_GE(seconds, GetParam().shortest);
    EXPECT_LE(seconds, GetParam().longest);

    sf::InputSoundFile file;
    ASSERT_TRUE(file.openFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(file.getChannelCount(), 1u);
    EXPECT_EQ(file.getSampleRate(), 44100u);
    ASSERT_EQ(file.getSampleCount(), samples.size());
    std::vector<sf::Int16> decoded(samples.size());
    EXPECT_EQ(file.read(decoded.data(), decoded.size()), samples.size());
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), samples.begin()));
}

INSTANTIATE_TEST_SUITE_P(Effects, TrackTest, ::testing::ValuesIn(EFFECTS), testName);
INSTANTIATE_TEST_SUITE_P(Tunes, TrackTest, ::testing::ValuesIn(TUNES), testName);

// Silence on both sides, so playing the effect never clicks, and loud in between (the
// drop, the densest, is set lowest: a third of full scale).
TEST_P(EffectTest, StartsAndEndsAtSilenceAndIsLoudBetween) {
    const std::vector<std::int16_t> samples = rendered(GetParam().name);
    ASSERT_GT(samples.size(), 100u);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_LT(peakOf(samples, 0, 8), FULL_SCALE / 10);
    EXPECT_LT(peakOf(samples, samples.size() - 8, samples.size()), FULL_SCALE / 10);
    EXPECT_GT(peakOf(samples, 0, samples.size()), FULL_SCALE / 3);
}

double meanOf(const std::vector<std::int16_t>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += samples[i];
    }
    return sum / static_cast<double>(to - from) / FULL_SCALE;
}

// No offset from the middle, over the first 100 ms or the whole: an offset is a thump
// where the sound starts and stops, and wastes headroom.
TEST_P(EffectTest, StaysCentredOnZero) {
    const std::vector<std::int16_t> samples = rendered(GetParam().name);
    const size_t first = synth::Oscillator::SAMPLE_RATE / 10;
    ASSERT_GT(samples.size(), first);
    EXPECT_LT(std::fabs(meanOf(samples, 0, first)), 0.02);
    EXPECT_LT(std::fabs(meanOf(samples, 0, samples.size())), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTest, ::testing::ValuesIn(EFFECTS), testName);

// The loudness of a whole sound, in dB of full scale.
double loudness(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return 10.0 * std::log10(sum / static_cast<double>(samples.size()) / FULL_SCALE / FULL_SCALE);
}

// The stack, the rewarding moment, is at least as loud as the drop, and every tune sits
// at least 2 dB under both.
TEST(BalanceTest, StackAtLeastAsLoudAsTheDropAndTheTunesUnderBoth) {
    const double drop = loudness(rendered("crate-drop"));
    const double stack = loudness(rendered("crate-stack"));
    EXPECT_GE(stack, drop);
    for (const TrackCase& tune : TUNES) {
        EXPECT_LT(loudness(rendered(tune.name)), std::min(drop, stack) - 2.0) << tune.name;
    }
}

// Every second of the tune sounds, and nothing reaches full scale.
TEST_P(TuneTest, PlaysThroughoutWithoutClipping) {
    const std::vector<std::int16_t> samples = rendered(GetParam().name);
    EXPECT_LT(peakOf(samples, 0, samples.size()), FULL_SCALE * 9 / 10);
    for (size_t from = 0; from + 44100 <= samples.size(); from += 44100) {
        EXPECT_GT(peakOf(samples, from, from + 44100), FULL_SCALE / 8) << "second " << from / 44100;
    }
}

// The jump from the last sample back to the first is no bigger than the steps around it.
TEST_P(TuneTest, LastSampleRunsOnIntoTheFirst) {
    const std::vector<std::int16_t> samples = rendered(GetParam().name);
    const size_t window = 64;
    ASSERT_GT(samples.size(), 2 * window);
    int largest = 0;
    for (size_t i = 0; i + 1 < window; ++i) {
        largest = std::max(largest, std::abs(samples[i + 1] - samples[i]));
        const size_t end = samples.size() - window + i;
        largest = std::max(largest, std::abs(samples[end + 1] - samples[end]));
    }
    EXPECT_LE(std::abs(samples.front() - samples.back()), largest);
}

// Every screen starts its tune from silence; a note folded round from the loop end
// would make that start tick.
TEST_P(TuneTest, StartsFromSilenceWithoutATick) {
    const std::vector<std::int16_t> samples = rendered(GetParam().name);
    ASSERT_GT(samples.size(), 100u);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_LT(peakOf(samples, 0, 8), FULL_SCALE / 100);
}

// A note still sounding at the loop point goes on at the start: each part looped once
// sounds exactly like the second of two passes played one after the other.
TEST_P(TuneTest, EveryPartCarriesOnAcrossTheLoopPoint) {
    const synth::Song& song = songNamed(GetParam().name);
    for (size_t part = 0; part < song.parts.size(); ++part) {
        std::vector<double> loop;
        std::vector<double> twice;
        ASSERT_EQ(Renderer::renderPart(song, part, 1, loop), 0);
        ASSERT_EQ(Renderer::renderPart(song, part, 2, twice), 0);
        ASSERT_EQ(twice.size(), 2 * loop.size());
        double difference = 0.0;
        double loudest = 0.0;
        for (size_t i = 0; i < loop.size(); ++i) {
            difference = std::max(difference, std::fabs(loop[i] - twice[loop.size() + i]));
            loudest = std::max(loudest, std::fabs(loop[i]));
        }
        EXPECT_LT(difference, 1e-9) << song.parts[part].name;
        EXPECT_GT(loudest, 0.01) << song.parts[part].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Tunes, TuneTest, ::testing::ValuesIn(TUNES), testName);

struct ParsedNote {
    long start;
    long length;
    std::vector<double> pitches;
};

struct NotationCase {
    const char* notation;
    int beats_per_bar;
    std::vector<ParsedNote> notes;
    long length;
};

const NotationCase GOOD_NOTATIONS[] = {
    {"A4 C5/8 E5", 4, {{0, 48, {440.0}}, {48, 24, {523.2511}}, {72, 24, {659.2551}}}, 96},
    {"A4/8. A4/16 |", 1, {{0, 36, {440.0}}, {36, 12, {440.0}}}, 48},
    {"C4/8t D4 E4 |", 1, {{0, 16, {261.6256}}, {16, 16, {293.6648}}, {32, 16, {329.6276}}}, 48},
    {"Bb3 B#3 Cb4 F#5 |",
     4,
     {{0, 48, {233.0819}}, {48, 48, {261.6256}}, {96, 48, {246.9417}}, {144, 48, {739.9888}}},
     192},
    {"[x/8]3 r/8 |", 2, {{0, 24, {}}, {24, 24, {}}, {48, 24, {}}}, 96},
    {"(C4 E4 G4)/2 * |",
     4,
     {{0, 96, {261.6256, 329.6276, 391.9954}}, {96, 96, {261.6256, 329.6276, 391.9954}}},
     192},
    {"G4/4 ~/8 ~ r/2 |", 4, {{0, 96, {391.9954}}}, 192},
    {"[[C1/16]2 r/8]2 |",
     1,
     {{0, 12, {32.7032}}, {12, 12, {32.7032}}, {48, 12, {32.7032}}, {60, 12, {32.7032}}},
     96},
};

void PrintTo(const NotationCase& notation, std::ostream* out) {
    *out << notation.notation;
}

class NotationTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(NotationTest, ReadsNotesLengthsAndPitches) {
    Score score;
    ASSERT_EQ(score.parse(GetParam().notation, GetParam().beats_per_bar), 0);
    EXPECT_EQ(score.getLength(), GetParam().length);
    const auto& expected = GetParam().notes;
    ASSERT_EQ(score.getNotes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const synth::Note& note = score.getNotes()[i];
        EXPECT_EQ(note.start, expected[i].start) << "note " << i;
        EXPECT_EQ(note.length, expected[i].length) << "note " << i;
        ASSERT_EQ(note.pitches.size(), expected[i].pitches.size()) << "note " << i;
        for (size_t p = 0; p < note.pitches.size(); ++p) {
            EXPECT_NEAR(note.pitches[p], expected[i].pitches[p], 0.001) << "note " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Synth, NotationTest, ::testing::ValuesIn(GOOD_NOTATIONS));

const char* const BAD_NOTATIONS[] = {
    "C4 |",                // a bar line one beat into a bar of four
    "C4/3",                // no such length
    "C4/",                 // length missing
    "H4",                  // no such note
    "C",                   // octave missing
    "[C4",                 // repeat never closed
    "C4]",                 // repeat never opened
    "[C4]0",               // nothing repeated no times
    "~ C4",                // nothing to hold yet
    "r ~",                 // a rest cannot be held
    "*",                   // nothing to repeat yet
    "(C4 E4",              // chord never closed
    "()",                  // chord without notes
    "[[[[C4]64]64]64]64",  // repeats that would fill the memory
};

class BadNotationTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadNotationTest, IsRefusedWithNoNotes) {
    Score score;
    EXPECT_EQ(score.parse(GetParam(), 4), -1);
    EXPECT_TRUE(score.getNotes().empty());
    EXPECT_EQ(score.getLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Synth, BadNotationTest, ::testing::ValuesIn(BAD_NOTATIONS));

// A tune whose parts would not loop together is refused rather than rendered.
TEST(SongTest, RefusesPartsOfDifferentOrBrokenLengths) {
    const synth::Instrument voice{{synth::Tone()}, true, 0.9};
    const std::vector<std::vector<std::string>> broken = {
        {"C4/1 |", "C4/1 | C4 |"},  // the second part is a bar longer
        {"C4/2", "C4/2"},           // half a bar
        {"C4/1 |", "H4/1 |"},       // a part that does not read
        {},                         // no parts at all
    };
    for (const auto& notes : broken) {
        synth::Song song{"broken", 120, 4, 0.7, {}};
        for (const std::string& line : notes) {
            song.parts.push_back({"part", voice, line});
        }
        std::vector<double> mix;
        EXPECT_EQ(Renderer::renderSong(song, mix), -1) << song.parts.size() << " parts";
    }
}

struct PitchCase {
    synth::Waveform wave;
    double hz;
};

const PitchCase PITCHES[] = {
    {synth::Waveform::SQUARE, 440.0},
    {synth::Waveform::PULSE_25, 261.6256},
    {synth::Waveform::PULSE_12, 1760.0},
    {synth::Waveform::TRIANGLE, 110.0},
};

class PitchTest : public ::testing::TestWithParam<PitchCase> {};

// Counted by the waveform's upward zero crossings over the held part of a note.
TEST_P(PitchTest, SoundsAtThePitchAsked) {
    synth::Tone tone;
    tone.wave = GetParam().wave;
    tone.hz = GetParam().hz;
    tone.hold = 1.0;
    std::vector<double> mix(static_cast<size_t>(Renderer::toneLength(tone)), 0.0);
    Renderer::addTone(mix, 0, tone);
    const size_t from = synth::Oscillator::SAMPLE_RATE / 10;
    const size_t to = synth::Oscillator::SAMPLE_RATE;
    int crossings = 0;
    for (size_t i = from; i < to; ++i) {
        crossings += mix[i - 1] < 0.0 && mix[i] >= 0.0 ? 1 : 0;
    }
    EXPECT_NEAR(crossings, GetParam().hz * 0.9, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Synth, PitchTest, ::testing::ValuesIn(PITCHES));

// The magnitudes of a real signal's spectrum, bins 0 to half its length (a power of 2).
std::vector<double> spectrum(std::vector<double> re) {
    const size_t n = re.size();
    std::vector<double> im(n, 0.0);
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
        }
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::acos(-1.0) / static_cast<double>(length);
        for (size_t start = 0; start < n; start += length) {
            for (size_t k = 0; k < length / 2; ++k) {
                const double wr = std::cos(angle * k);
                const double wi = std::sin(angle * k);
                const size_t a = start + k;
                const size_t b = a + length / 2;
                const double tr = re[b] * wr - im[b] * wi;
                const double ti = re[b] * wi + im[b] * wr;
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
        }
    }
    std::vector<double> magnitude(n / 2 + 1);
    for (size_t i = 0; i < magnitude.size(); ++i) {
        magnitude[i] = std::hypot(re[i], im[i]);
    }
    return magnitude;
}

// The share of the sound's energy below each of the frequencies, from the spectrum of
// the whole sound padded with silence to a power of 2.
std::vector<double> sharesBelow(const std::vector<std::int16_t>& samples,
                                const std::vector<double>& hz) {
    size_t n = 1;
    while (n < samples.size()) {
        n <<= 1;
    }
    std::vector<double> padded(n, 0.0);
    std::copy(samples.begin(), samples.end(), padded.begin());
    const std::vector<double> magnitude = spectrum(padded);
    const double bin_hz = static_cast<double>(synth::Oscillator::SAMPLE_RATE) / n;
    std::vector<double> below(hz.size(), 0.0);
    double all = 0.0;
    for (size_t bin = 0; bin < magnitude.size(); ++bin) {
        const double energy = magnitude[bin] * magnitude[bin];
        all += energy;
        for (size_t i = 0; i < hz.size(); ++i) {
            below[i] += bin * bin_hz < hz[i] ? energy : 0.0;
        }
    }
    for (double& share : below) {
        share /= all;
    }
    return below;
}

class SubsonicTest : public TrackTest {};

// Next to nothing under hearing, which moves the speaker and takes headroom: the filter
// at 20 Hz leaves little of the band just under it, and next to nothing further down.
TEST_P(SubsonicTest, HoldsLittleOfItsEnergyBelow20Hz) {
    const std::vector<double> shares = sharesBelow(rendered(GetParam().name), {10.0, 20.0});
    std::printf("%s: %.4f%% of the energy below 10 Hz, %.4f%% below 20 Hz\n", GetParam().name,
                100.0 * shares[0], 100.0 * shares[1]);
    EXPECT_LT(shares[0], 0.001);
    EXPECT_LT(shares[1], 0.025);
}

INSTANTIATE_TEST_SUITE_P(Effects, SubsonicTest, ::testing::ValuesIn(EFFECTS), testName);
INSTANTIATE_TEST_SUITE_P(Tunes, SubsonicTest, ::testing::ValuesIn(TUNES), testName);

struct FoldCase {
    synth::Waveform wave;
    double hz;
};

void PrintTo(const FoldCase& c, std::ostream* out) {
    *out << "wave " << static_cast<int>(c.wave) << " at " << c.hz << " Hz";
}

// The voices at the highest pitches the sounds play (the drop's blip, the stack's
// overtone, the leads' top notes) and higher still.
const FoldCase FOLDS[] = {
    {synth::Waveform::SQUARE, 2637.0},    {synth::Waveform::SQUARE, 1318.51},
    {synth::Waveform::SQUARE, 5274.0},    {synth::Waveform::PULSE_25, 1760.0},
    {synth::Waveform::PULSE_25, 1174.66}, {synth::Waveform::PULSE_12, 523.25},
    {synth::Waveform::PULSE_12, 3520.0},  {synth::Waveform::TRIANGLE, 3136.0},
    {synth::Waveform::TRIANGLE, 7040.0},
};

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

// A held note's spectrum, read through a Blackman-Harris window (side lobes under
// -92 dB): away from its harmonics below half the sample rate, where partials above it
// would fold back to, nothing comes within 80 dB of the strongest partial.
TEST_P(FoldTest, NoPartialFoldsBackWithin80Decibels) {
    const FoldCase& c = GetParam();
    synth::Tone tone;
    tone.wave = c.wave;
    tone.hz = c.hz;
    tone.hold = 0.5;
    std::vector<double> mix(static_cast<size_t>(Renderer::toneLength(tone)), 0.0);
    Renderer::addTone(mix, 0, tone);
    const size_t n = 8192;
    const size_t from = synth::Oscillator::SAMPLE_RATE / 20;
    ASSERT_GT(mix.size(), from + n);
    std::vector<double> held(n);
    const double pi = std::acos(-1.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = 2.0 * pi * static_cast<double>(i) / static_cast<double>(n - 1);
        const double window =
            0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        held[i] = mix[from + i] * window;
    }
    const std::vector<double> magnitude = spectrum(held);
    const double bin_hz = static_cast<double>(synth::Oscillator::SAMPLE_RATE) / n;
    const double strongest = *std::max_element(magnitude.begin(), magnitude.end());
    double folded = 0.0;
    size_t folded_bin = 0;
    for (size_t bin = 0; bin < magnitude.size(); ++bin) {
        const double hz = bin * bin_hz;
        const double harmonic = std::round(hz / c.hz);
        // The window's main lobe spans four bins either side; DC is no partial.
        if ((harmonic >= 1 && std::fabs(hz - harmonic * c.hz) <= 6 * bin_hz) || bin <= 6) {
            continue;
        }
        if (magnitude[bin] > folded) {
            folded = magnitude[bin];
            folded_bin = bin;
        }
    }
    EXPECT_LT(20.0 * std::log10(folded / strongest), -80.0)
        << "at " << folded_bin * bin_hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Synth, FoldTest, ::testing::ValuesIn(FOLDS));

}  // namespace
