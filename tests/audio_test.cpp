#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "AudioFile.h"
#include "Mixer.h"
#include "Music.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TestSupport.h"
#include "Wave.h"

namespace {

using tw::ResourceManager;
using tw_test::readWave;
using tw_test::rms;
using tw_test::WaveOutput;

constexpr int RATE = 44100;
const double PI = std::acos(-1.0);

// Writes the lowest byte first: 44100, which is 0xAC44, becomes 44 AC 00 00 in four bytes. A
// smaller size drops the high bytes.
void putLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; i++) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit PCM WAV file of the samples.
std::string monoWav(const std::vector<int16_t>& samples) {
    const auto count = static_cast<uint32_t>(samples.size());
    std::string wav = "RIFF";
    putLittleEndian(wav, 36 + count * 2, 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // channels
    putLittleEndian(wav, RATE, 4);
    putLittleEndian(wav, RATE * 2, 4);
    putLittleEndian(wav, 2, 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, count * 2, 4);
    for (const int16_t sample : samples) {
        putLittleEndian(wav, static_cast<uint16_t>(sample), 2);
    }
    return wav;
}

// A sine tone at half of full scale.
std::string toneWav(double frequency, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < samples.size(); i++) {
        samples[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * PI * frequency * i / RATE));
    }
    return monoWav(samples);
}

// Its header promises a second of samples, but the file stops after a few.
std::string truncatedWav() {
    // The header takes 44 of the 64 bytes, which leaves ten samples of the 44100 promised.
    return toneWav(440.0, 1.0).substr(0, 64);
}

// The null backend: a working device that plays into nothing. Each case starts from
// empty tables and leaves them so.
class NullDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        resources.shutDown();
        if (tw_test::claimFreshAudio()) {
            unsetenv("ALSOFT_CONF");
            setenv("ALSOFT_DRIVERS", "null", 1);
        }
        tone = dir.write("tone.wav", toneWav(440.0, 0.2));
        text = dir.write("text.wav", "not a sound at all\n");
    }
    void TearDown() override { resources.shutDown(); }

    tw_test::ScratchDir dir;
    ResourceManager& resources = ResourceManager::getInstance();
    std::string tone;
    std::string text;
};

// The sound and the music tables behave alike; each is one of these.
template <typename Slot, int (ResourceManager::*Load)(std::string, std::string),
          Slot* (ResourceManager::*Get)(std::string), int (ResourceManager::*Count)() const>
struct Table {
    // Goes through the member pointers given as template arguments, so that one test body can
    // drive either table.
    static int load(const std::string& file, const std::string& label) {
        return (ResourceManager::getInstance().*Load)(file, label);
    }
    static Slot* get(const std::string& label) {
        return (ResourceManager::getInstance().*Get)(label);
    }
    static int count() { return (ResourceManager::getInstance().*Count)(); }
};

using SoundTable = Table<tw::Sound, &ResourceManager::loadSound, &ResourceManager::getSound,
                         &ResourceManager::getSoundCount>;
using MusicTable = Table<tw::Music, &ResourceManager::loadMusic, &ResourceManager::getMusic,
                         &ResourceManager::getMusicCount>;

template <typename TableType>
class AudioTableTest : public NullDeviceTest {};

// Names the two instances of each case Sound and Music instead of by number.
struct TableName {
    template <typename TableType>
    static std::string GetName(int) {
        return std::is_same_v<TableType, SoundTable> ? "Sound" : "Music";
    }
};

using Tables = testing::Types<SoundTable, MusicTable>;
TYPED_TEST_SUITE(AudioTableTest, Tables, TableName);

TYPED_TEST(AudioTableTest, FailedLoadKeepsTheCountAndTheNextLoadTakesTheSlot) {
    for (const std::string& bad : {std::string("no-such.wav"), this->text}) {
        EXPECT_EQ(TypeParam::load(bad, "bad"), -1) << bad;
        EXPECT_EQ(TypeParam::count(), 0) << bad;
    }
    ASSERT_EQ(TypeParam::load(this->tone, "first"), 0);
    ASSERT_EQ(TypeParam::load(this->tone, "second"), 0);
    EXPECT_EQ(TypeParam::count(), 2);
    ASSERT_NE(TypeParam::get("first"), nullptr);
    // Slots are consecutive: "first" went into slot 0, where the failures were tried.
    EXPECT_EQ(TypeParam::get("second"), TypeParam::get("first") + 1);
    EXPECT_EQ(TypeParam::get("first")->getLabel(), "first");
    EXPECT_EQ(TypeParam::get("bad"), nullptr);
}

TYPED_TEST(AudioTableTest, FullTableRefusesAGoodFile) {
    for (int i = 0; i < 50; i++) {
        ASSERT_EQ(TypeParam::load(this->tone, "t" + std::to_string(i)), 0) << i;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(TypeParam::load(this->tone, "extra"), -1);
    std::fflush(stdout);
    const std::string table = std::is_same_v<TypeParam, SoundTable> ? "Sound" : "Music";
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\tERROR\t: ResourceManager.load" + table + "() - " + table + " array full.\n");
    EXPECT_EQ(TypeParam::count(), 50);
    EXPECT_EQ(TypeParam::get("extra"), nullptr);
    EXPECT_NE(TypeParam::get("t49"), nullptr);
}

TYPED_TEST(AudioTableTest, LookupFindsTheFirstOfALabelAndMissesSilently) {
    ASSERT_EQ(TypeParam::load(this->tone, "drop"), 0);
    ASSERT_EQ(TypeParam::load(this->tone, "drop"), 0);
    testing::internal::CaptureStdout();
    auto* const first = TypeParam::get("drop");
    auto* const missing = TypeParam::get("Drop");
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(TypeParam::count(), 2);
    EXPECT_EQ(TypeParam::get("drop"), first);
}

// Headers that SFML's WAV reader takes on trust, each once crashing the program (a
// division by a zero sample size) or taking all its memory (buffers sized by the
// header): every one is refused.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

// Overwrites exactly as many bytes as it writes, so the file keeps its length and the other fields
// keep their offsets.
void patch(std::string& wav, size_t at, uint32_t value, int size) {
    std::string bytes;
    putLittleEndian(bytes, value, size);
    wav.replace(at, static_cast<size_t>(size), bytes);
}

// Each entry damages a freshly made tone and leaves the rest of it intact. The first moves the 24
// bytes of the format chunk, at offsets 12 to 35, behind the data; the last cuts the file right
// after that chunk.
const Damage DAMAGES[] = {
    {"data chunk before the format",
     [](std::string& wav) { wav = wav.substr(0, 12) + wav.substr(36) + wav.substr(12, 24); }},
    {"4-bit samples", [](std::string& wav) { patch(wav, 34, 4, 2); }},
    {"no channel", [](std::string& wav) { patch(wav, 22, 0, 2); }},
    {"nine channels", [](std::string& wav) { patch(wav, 22, 9, 2); }},
    // SFML plays neither; more than two need an extension that not every device has.
    {"three channels", [](std::string& wav) { patch(wav, 22, 3, 2); }},
    {"five channels", [](std::string& wav) { patch(wav, 22, 5, 2); }},
    {"four channels", [](std::string& wav) { patch(wav, 22, 4, 2); }},
    {"sample rate 0", [](std::string& wav) { patch(wav, 24, 0, 4); }},
    {"sample rate 4 GHz", [](std::string& wav) { patch(wav, 24, 4000000000u, 4); }},
    {"data longer than the file", [](std::string& wav) { patch(wav, 40, 0xFFFFFFF0u, 4); }},
    {"format chunk too short", [](std::string& wav) { patch(wav, 16, 8, 4); }},
    {"format chunk past the end", [](std::string& wav) { patch(wav, 16, 0x7FFFFFFFu, 4); }},
    {"no data chunk", [](std::string& wav) { wav.resize(36); }},
};

TYPED_TEST(AudioTableTest, DamagedHeaderIsRefused) {
    for (const Damage& damage : DAMAGES) {
        std::string wav = toneWav(440.0, 0.05);
        damage.apply(wav);
        testing::internal::CaptureStderr();
        EXPECT_EQ(TypeParam::load(this->dir.write("damaged.wav", wav), "damaged"), -1)
            << damage.name;
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(TypeParam::count(), 0);
    EXPECT_EQ(TypeParam::load(this->tone, "whole"), 0);
    std::string stereo = toneWav(440.0, 0.1);
    patch(stereo, 22, 2, 2);
    patch(stereo, 28, RATE * 4, 4);
    patch(stereo, 32, 4, 2);
    EXPECT_EQ(TypeParam::load(this->dir.write("stereo.wav", stereo), "stereo"), 0);
}

struct Layout {
    const char* name;
    void (*apply)(std::string& wav);
};

// The samples of a mono 16-bit file in `bytes` a sample, with bits below the 16 that
// count (which the decoding drops), plain or in the extensible format.
void reencode(std::string& wav, int bytes, bool extensible) {
    std::string data;
    for (size_t at = 44; at + 2 <= wav.size(); at += 2) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(wav[at]) |
                                                 static_cast<uint8_t>(wav[at + 1]) << 8);
        const uint32_t below = bytes > 2 ? 0x5A5A5Au >> (8 * (5 - bytes)) : 0;
        const uint32_t wide = bytes == 1
                                  ? static_cast<uint32_t>((sample >> 8) + 128)
                                  : static_cast<uint32_t>(sample) << (8 * (bytes - 2)) | below;
        putLittleEndian(data, wide, bytes);
    }
    const uint32_t format_size = extensible ? 40 : 16;
    std::string out = "RIFF";
    putLittleEndian(out, static_cast<uint32_t>(12 + format_size + data.size()), 4);
    out += "WAVEfmt ";
    putLittleEndian(out, format_size, 4);
    putLittleEndian(out, extensible ? 0xFFFE : 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, RATE, 4);
    putLittleEndian(out, static_cast<uint32_t>(RATE * bytes), 4);
    putLittleEndian(out, static_cast<uint32_t>(bytes), 2);
    putLittleEndian(out, static_cast<uint32_t>(8 * bytes), 2);
    if (extensible) {
        putLittleEndian(out, 22, 2);
        putLittleEndian(out, static_cast<uint32_t>(8 * bytes), 2);
        putLittleEndian(out, 4, 4);  // front centre
        out += std::string("\x01\0\0\0\0\0\x10\0\x80\0\0\xaa\0\x38\x9b\x71", 16);
    }
    out += "data";
    putLittleEndian(out, static_cast<uint32_t>(data.size()), 4);
    wav = out + data;
}

// The engine decodes every file itself, the same on every platform; what a file decodes
// to must be what SFML's own reader gives, in whole frames, whatever the layout.
const Layout LAYOUTS[] = {
    {"mono", [](std::string&) {}},
    {"stereo",
     [](std::string& wav) {
         patch(wav, 22, 2, 2);
         patch(wav, 28, RATE * 4, 4);
         patch(wav, 32, 4, 2);
     }},
    {"a chunk before the data",
     [](std::string& wav) {
         std::string list = "LIST";
         putLittleEndian(list, 4, 4);
         list += "INFO";
         wav.insert(36, list);
         patch(wav, 4, static_cast<uint32_t>(wav.size() - 8), 4);
     }},
    {"an odd byte at the end of the data",
     [](std::string& wav) {
         const uint32_t size = static_cast<uint32_t>(wav.size() - 44 + 1);
         wav.push_back('\x7f');
         patch(wav, 40, size, 4);
         patch(wav, 4, static_cast<uint32_t>(wav.size() - 8), 4);
     }},
    {"8-bit", [](std::string& wav) { reencode(wav, 1, false); }},
    {"24-bit", [](std::string& wav) { reencode(wav, 3, false); }},
    {"32-bit", [](std::string& wav) { reencode(wav, 4, false); }},
    {"extensible 16-bit", [](std::string& wav) { reencode(wav, 2, true); }},
    {"extensible 24-bit", [](std::string& wav) { reencode(wav, 3, true); }},
};

TEST(AudioFileSamples, AreThoseOfSfmlsOwnReader) {
    tw_test::ScratchDir dir;
    for (const Layout& layout : LAYOUTS) {
        std::string wav = toneWav(440.0, 0.25);
        layout.apply(wav);
        const std::string file = dir.write("tone.wav", wav);
        tw::AudioFile audio;
        tw::AudioClip clip;
        ASSERT_TRUE(audio.open(file) && audio.decode(clip)) << layout.name;
        sf::InputSoundFile sfml;
        ASSERT_TRUE(sfml.openFromFile(file)) << layout.name;
        std::vector<sf::Int16> expected(static_cast<size_t>(sfml.getSampleCount()));
        ASSERT_EQ(sfml.read(expected.data(), expected.size()), expected.size()) << layout.name;
        expected.resize(expected.size() / sfml.getChannelCount() * sfml.getChannelCount());
        EXPECT_EQ(clip.channels, sfml.getChannelCount()) << layout.name;
        EXPECT_EQ(clip.rate, sfml.getSampleRate()) << layout.name;
        EXPECT_EQ(std::vector<sf::Int16>(clip.samples, clip.samples + clip.sample_count), expected)
            << layout.name;
    }
}

TEST_F(NullDeviceTest, SoundWithoutSamplesFails) {
    EXPECT_EQ(resources.loadSound(dir.write("empty.wav", toneWav(440.0, 0.0)), "empty"), -1);
    EXPECT_EQ(resources.getSoundCount(), 0);
}

TEST_F(NullDeviceTest, TruncatedSoundFails) {
    const std::string cut = dir.write("cut.wav", truncatedWav());
    EXPECT_EQ(resources.loadSound(cut, "cut"), -1);
    EXPECT_EQ(resources.getSoundCount(), 0);
}

// A game that starts and stops the engine many times in one process loads its sounds
// and tracks anew each time: the shut-down empties their tables, sprites' too.
TYPED_TEST(AudioTableTest, ShutDownEmptiesTheTablesForTheNextStart) {
    ASSERT_EQ(this->resources.loadSprite(this->dir.write("a-spr.txt", "0\n1\n1\n1\nred\n"), "a"),
              0);
    for (int start = 0; start < 60; start++) {
        ASSERT_EQ(this->resources.startUp(), 0);
        ASSERT_EQ(TypeParam::load(this->tone, "drop"), 0) << start;
        ASSERT_EQ(TypeParam::load(this->tone, "menu"), 0) << start;
        this->resources.shutDown();
        EXPECT_EQ(TypeParam::count(), 0);
        EXPECT_EQ(TypeParam::get("drop"), nullptr);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(this->resources.getSprite("a"), nullptr);
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
}

// Cases that need the process's audio to themselves.
class FreshAudioTest : public testing::Test {
protected:
    void SetUp() override {
        elsewhere = !tw_test::inAProcessOfItsOwn();
        if (!elsewhere) {
            (void)tw_test::claimFreshAudio();
        }
    }

    // The case ran in a child of its own.
    bool elsewhere = false;

    tw_test::ScratchDir dir;
};

TEST_F(FreshAudioTest, NoDeviceWarnsOncePlaysNothingAndStillChecksFiles) {
    if (elsewhere) {
        return;
    }
    unsetenv("ALSOFT_CONF");
    setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    const std::string tone = dir.write("tone.wav", toneWav(440.0, 0.2));
    ResourceManager& resources = ResourceManager::getInstance();

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASSERT_EQ(resources.loadSound(tone, "drop"), 0);
    ASSERT_EQ(resources.loadMusic(tone, "menu"), 0);
    ASSERT_EQ(resources.loadSound(tone, "stack"), 0);
    resources.getSound("drop")->play(false);
    resources.getMusic("menu")->play(true);
    // Long enough for a streaming thread, if one were started, to complain.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    resources.getSound("drop")->stop();
    resources.getMusic("menu")->stop();
    std::fflush(stdout);
    std::fflush(stderr);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: no sound device; the game runs silent.\n");
    EXPECT_EQ(errors, "");

    // SFML still says why a file does not decode; only the results matter here.
    testing::internal::CaptureStderr();
    EXPECT_EQ(resources.loadSound(dir.write("cut.wav", truncatedWav()), "cut"), -1);
    EXPECT_EQ(resources.loadSound("no-such.wav", "missing"), -1);
    EXPECT_EQ(resources.loadMusic(dir.write("text.wav", "not a sound\n"), "text"), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(resources.getSoundCount(), 2);
    EXPECT_EQ(resources.getMusicCount(), 1);
}

// The tones are written with a peak of 16000, so a sounding wave passes this level early while
// faint noise stays below it.
constexpr int SOUNDING = 1000;

// The first sample clearly above the silence from `from` on, or -1.
long firstSounding(const WaveOutput& output, size_t from = 0) {
    for (size_t i = from; i < output.samples.size(); i++) {
        if (std::abs(output.samples[i]) > SOUNDING) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// The strongest frequency between 50 and 4000 Hz, in steps of 2 Hz (Goertzel).
double dominantFrequency(const WaveOutput& output, size_t begin, size_t end) {
    double best_frequency = 0.0;
    double best_power = -1.0;
    for (double frequency = 50.0; frequency <= 4000.0; frequency += 2.0) {
        // The Goertzel factor of one frequency: for 440 Hz at a rate of 44100 it is 2 cos(0.0627),
        // about 1.996. The steps of 2 Hz from 50 meet 440 exactly.
        const double coefficient = 2.0 * std::cos(2.0 * PI * frequency / output.rate);
        double previous = 0.0;
        double before = 0.0;
        for (size_t i = begin; i < end; i++) {
            // Each value builds on the two before it and grows when the samples swing at the
            // tested frequency. The last two values are enough to work out the power, so no
            // spectrum has to be stored.
            const double current = output.samples[i] + coefficient * previous - before;
            before = previous;
            previous = current;
        }
        const double power =
            previous * previous + before * before - coefficient * previous * before;
        // Strictly greater, so the lower frequency wins a tie. An empty range gives 50, because
        // its power of 0 beats the initial -1.
        if (power > best_power) {
            best_power = power;
            best_frequency = frequency;
        }
    }
    return best_frequency;
}

// Real output through OpenAL Soft's wave backend into a file of the scratch directory.
class WaveDeviceTest : public FreshAudioTest {
protected:
    void SetUp() override {
        FreshAudioTest::SetUp();
        if (elsewhere) {
            return;
        }
        out = tw_test::captureAudio(dir);
    }

    // Waits for the tone to start after the first `from` samples, and then for `seconds`
    // more of output.
    WaveOutput waitPastStart(double seconds, size_t from = 0) const {
        return tw_test::waitForWave(out, [seconds, from](const WaveOutput& output) {
            const long start = firstSounding(output, from);
            return start >= 0 && output.samples.size() >= start + output.at(seconds);
        });
    }

    std::string out;
};

TEST_F(WaveDeviceTest, SoundPlaysItsToneAndStops) {
    if (elsewhere) {
        return;
    }
    const std::string tone = dir.write("tone.wav", toneWav(440.0, 2.0));
    {
        tw::Sound sound;
        ASSERT_EQ(sound.load(tone), 0);
        sound.play(false);
        const WaveOutput playing = waitPastStart(0.5);
        sound.stop();
        tw_test::waitPast(out, playing, 0.5);
    }
    // The last audio object is gone, so the device has closed and finished the file.
    const WaveOutput output = readWave(out);
    ASSERT_GT(output.rate, 0);
    const long start = firstSounding(output);
    ASSERT_GE(start, 0) << "the output is silent";
    ASSERT_GE(output.samples.size(), start + output.at(0.3));
    EXPECT_GT(rms(output, start, start + output.at(0.3)), 3000.0);
    EXPECT_NEAR(dominantFrequency(output, start, start + output.at(0.3)), 440.0, 10.0);
    // The tone would last 2 s; stopped after 0.5 s, the end of the output is silent.
    const size_t end = output.samples.size();
    EXPECT_LT(rms(output, end - output.at(0.2), end), 50.0);
}

class MusicLoopTest : public WaveDeviceTest, public testing::WithParamInterface<bool> {};

TEST_P(MusicLoopTest, ShortTrackSoundsPastItsLengthOnlyWhenLooping) {
    if (elsewhere) {
        return;
    }
    const bool loop = GetParam();
    const std::string track = dir.write("track.wav", toneWav(440.0, 0.25));
    {
        tw::Music music;
        ASSERT_EQ(music.load(track), 0);
        music.play(loop);
        waitPastStart(1.0);
        music.stop();
    }
    const WaveOutput output = readWave(out);
    const long start = firstSounding(output);
    ASSERT_GE(start, 0) << "the output is silent";
    ASSERT_GE(output.samples.size(), start + output.at(0.9));
    // The third and fourth times round a 0.25 s track.
    const size_t begin = start + output.at(0.6);
    const size_t end = start + output.at(0.9);
    if (loop) {
        EXPECT_GT(rms(output, begin, end), 3000.0);
        EXPECT_NEAR(dominantFrequency(output, begin, end), 440.0, 10.0);
    } else {
        EXPECT_LT(rms(output, begin, end), 50.0);
    }
}

// testing::Bool() supplies false and true, which makes two cases, each with its own claim on the
// process's audio.
INSTANTIATE_TEST_SUITE_P(Looping, MusicLoopTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

// A level that rises steadily from silence to three quarters of full scale and falls
// back over its last 10 ms: its own steps are tiny, while a cut, or a fade that starts
// from another place than the one heard last, is a step that shows.
std::string rampWav(double seconds) {
    const size_t count = static_cast<size_t>(seconds * RATE);
    const size_t edge = RATE / 100;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; i++) {
        const double rise = 24000.0 * static_cast<double>(i) / static_cast<double>(count);
        const double fall = 24000.0 * static_cast<double>(count - 1 - i) / edge;
        samples[i] = static_cast<int16_t>(std::min(rise, fall));
    }
    return monoWav(samples);
}

// The biggest step between neighbouring samples of the capture.
int largestStep(const WaveOutput& output) {
    int largest = 0;
    for (size_t i = 1; i < output.samples.size(); i++) {
        largest = std::max(largest, std::abs(output.samples[i] - output.samples[i - 1]));
    }
    return largest;
}

// The ramp played, then the case's calls while it sounds, all captured.
class FadeTest : public WaveDeviceTest {
protected:
    void SetUp() override {
        WaveDeviceTest::SetUp();
        if (elsewhere) {
            return;
        }
        ASSERT_EQ(track.load(dir.write("ramp.wav", rampWav(1.0))), 0);
    }

public:
    // Waits for `seconds` more of the capture than there is now.
    void waitMore(double seconds) const { tw_test::waitPast(out, readWave(out), seconds); }

    size_t quietFor(double seconds) const { return tw_test::waitForQuiet(out, seconds); }

    // Held by a pause until the capture shows it, then resumed.
    void pauseAndResume() {
        track.pause();
        const size_t silent = quietFor(0.2);
        track.resume();
        EXPECT_TRUE(tw_test::waitForSound(out, silent));
    }

    // Plays the ramp and, once a third of it has been heard, runs the calls; returns
    // the whole capture once the sound has ended.
    WaveOutput capture(const std::function<void(FadeTest&)>& calls) {
        const size_t from = readWave(out).samples.size();
        track.play(false);
        waitPastStart(0.3, from);
        calls(*this);
        quietFor(0.3);
        return readWave(out);
    }

    tw::Music track;
};

struct FadeCase {
    const char* name;
    std::function<void(FadeTest&)> calls;
    friend std::ostream& operator<<(std::ostream& os, const FadeCase& c) { return os << c.name; }
};

class FadeStepTest : public FadeTest, public testing::WithParamInterface<FadeCase> {};

// Whatever stops, holds, resumes or restarts the track, the level glides: no step in the
// output is more than a few hundred times the ramp's own rise, while a cut is a step of
// thousands. A stop during a fade lets the fade run on.
TEST_P(FadeStepTest, NoCallMakesAStep) {
    if (elsewhere) {
        return;
    }
    const WaveOutput output = capture(GetParam().calls);
    const long start = firstSounding(output);
    ASSERT_GE(start, 0) << "the output is silent";
    EXPECT_LT(largestStep(output), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FadeStepTest,
    testing::Values(FadeCase{"stop", [](FadeTest& test) { test.track.stop(); }},
                    FadeCase{"stop_twice",
                             [](FadeTest& test) {
                                 test.track.stop();
                                 test.waitMore(0.01);
                                 test.track.stop();
                             }},
                    FadeCase{"stop_play_and_stop",
                             [](FadeTest& test) {
                                 test.track.stop();
                                 test.track.play(false);
                                 test.track.stop();
                             }},
                    FadeCase{"play_over_itself", [](FadeTest& test) { test.track.play(false); }},
                    FadeCase{"pause_and_resume", [](FadeTest& test) { test.pauseAndResume(); }},
                    FadeCase{"pause_and_stop",
                             [](FadeTest& test) {
                                 test.track.pause();
                                 test.quietFor(0.2);
                                 test.track.stop();
                             }}),
    [](const testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

// A pause loses nothing of the track and plays nothing twice: it sounds for as many
// samples as when played through, but the one at the foot of the fade back in, played
// at a gain of 0.
TEST_F(FadeTest, ResumesWhereThePauseHeldIt) {
    if (elsewhere) {
        return;
    }
    const auto heard = [](const WaveOutput& output, size_t from) {
        long count = 0;
        for (size_t i = from; i < output.samples.size(); i++) {
            count += std::abs(output.samples[i]) >= tw_test::AUDIBLE ? 1 : 0;
        }
        return count;
    };
    track.play(false);
    const size_t through = quietFor(0.3);
    const WaveOutput output = capture([](FadeTest& test) { test.pauseAndResume(); });
    const long whole = heard(output, 0) - heard(output, through);
    ASSERT_GT(whole, RATE / 2);
    EXPECT_NEAR(heard(output, through), whole - 1, 2);
}

struct VolumeCase {
    const char* name;
    int own;     // the track's own volume
    int master;  // the engine's
    bool muted;
    double loudness;  // of the capture, over the track's own
    friend std::ostream& operator<<(std::ostream& os, const VolumeCase& c) { return os << c.name; }
};

class VolumeTest : public WaveDeviceTest, public testing::WithParamInterface<VolumeCase> {};

// The volumes multiply, in amplitude; the mute silences whatever they are. Set while
// the track plays, as a player turns it down.
TEST_P(VolumeTest, TheTrackSoundsAtItsVolumeTimesTheMasterUnlessMuted) {
    if (elsewhere) {
        return;
    }
    const VolumeCase& c = GetParam();
    const std::string track = dir.write("track.wav", toneWav(440.0, 0.25));
    WaveOutput output;
    double full = 0.0;
    {
        tw::Music music;
        ASSERT_EQ(music.load(track), 0);
        music.play(true);
        const WaveOutput started = waitPastStart(0.5);
        // As loud as the mixer plays it untouched.
        const size_t now = started.samples.size();
        full = rms(started, now - started.at(0.3), now);
        music.setVolume(c.own);
        tw::Mixer::setMasterVolume(c.master);
        tw::Mixer::setMuted(c.muted);
        EXPECT_EQ(music.getVolume(), std::clamp(c.own, 0, 100));
        output = tw_test::waitPast(out, started, 1.0);
        music.stop();
    }
    // The last half second, well after the change has reached the mixer.
    ASSERT_GT(full, 1000.0);
    const size_t end = output.samples.size();
    EXPECT_NEAR(rms(output, end - output.at(0.5), end) / full, c.loudness, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest,
                         testing::Values(VolumeCase{"as_recorded", 100, 100, false, 1.0},
                                         VolumeCase{"half", 50, 100, false, 0.5},
                                         VolumeCase{"half_of_half", 50, 50, false, 0.25},
                                         VolumeCase{"master_at_zero", 100, 0, false, 0.0},
                                         VolumeCase{"muted", 100, 100, true, 0.0},
                                         VolumeCase{"clamped", 250, -5, false, 0.0}),
                         [](const testing::TestParamInfo<VolumeCase>& info) {
                             return info.param.name;
                         });

}  // namespace
