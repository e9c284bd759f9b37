#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AudioBackend.h"
#include "FadeMixer.h"
#include "Wave.h"

namespace {

using tw_test::WaveOutput;

WaveOutput track(const std::string& name) {
    return tw_test::readWave(std::string(TW_RUN_DIR) + "/sounds/" + name + ".wav");
}

class CopyOffsetTest : public testing::TestWithParam<size_t> {};

// A copy is found at its very sample at full correlation, wherever it starts against
// the search's steps.
TEST_P(CopyOffsetTest, IsFoundAtItsSampleAtFullCorrelation) {
    const WaveOutput prize = track("prize-music");
    ASSERT_EQ(prize.rate, 44100);
    WaveOutput capture{prize.rate, std::vector<int16_t>(1000 + GetParam(), 0)};
    capture.samples.insert(capture.samples.end(), prize.samples.begin(),
                           prize.samples.begin() + static_cast<long>(prize.at(1.0)));
    const tw_test::Match match = tw_test::findInCapture(capture, 0, prize, 0.0, 0.4);
    EXPECT_EQ(match.at, 1000 + GetParam());
    EXPECT_GT(match.correlation, 0.999);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CopyOffsetTest, testing::Values(0, 1, 2, 3));

// The clip of a track, as the back end is handed it.
tw::AudioClip clipOf(const WaveOutput& wave) {
    tw::AudioClip clip;
    clip.samples = wave.samples.data();
    clip.sample_count = wave.samples.size();
    clip.channels = 1;
    clip.rate = static_cast<unsigned int>(wave.rate);
    return clip;
}

// The credits' change of music as the device hears it: the menu music streamed for
// `chunks` chunks, of which the last QUEUED_CHUNKS are still queued when it is stopped
// and the prize music, streamed afresh, starts; returns where the prize music starts.
size_t changeMusic(const WaveOutput& menu, const WaveOutput& prize, size_t chunks,
                   WaveOutput& heard) {
    tw::FadeMixer menu_mixer(clipOf(menu));
    tw::FadeMixer prize_mixer(clipOf(prize));
    heard = WaveOutput{menu.rate, {}};
    const auto stream = [&heard](tw::FadeMixer& mixer, size_t at) {
        const int16_t* samples = nullptr;
        size_t count = 0;
        if (!mixer.mix(samples, count)) {
            return false;
        }
        heard.samples.resize(std::max(heard.samples.size(), at + count), 0);
        for (size_t i = 0; i < count; i++) {
            heard.samples[at + i] = static_cast<int16_t>(heard.samples[at + i] + samples[i]);
        }
        return true;
    };
    (void)menu_mixer.play(true);
    for (size_t chunk = 0; chunk < chunks; chunk++) {
        stream(menu_mixer, chunk * tw::FadeMixer::CHUNK_FRAMES);
    }
    menu_mixer.stop();
    (void)prize_mixer.play(true);
    const size_t start = (chunks - tw::FadeMixer::QUEUED_CHUNKS) * tw::FadeMixer::CHUNK_FRAMES;
    for (size_t chunk = 0; chunk < 40; chunk++) {
        stream(menu_mixer, (chunks + chunk) * tw::FadeMixer::CHUNK_FRAMES);
        stream(prize_mixer, start + chunk * tw::FadeMixer::CHUNK_FRAMES);
    }
    return start;
}

// The credits open on a loud passage of the menu music, 2.88 s in: what the menu's
// stream had queued plays on over the prize music's opening, and the prize music is
// still found where it starts, at full correlation past the menu's tail.
TEST(TrackAfterStop, IsFoundWhereItStartsUnderTheStoppedTracksTail) {
    const WaveOutput menu = track("menu-music");
    const WaveOutput prize = track("prize-music");
    ASSERT_EQ(menu.rate, prize.rate);
    WaveOutput heard;
    const size_t start = changeMusic(menu, prize, 127, heard);
    const tw_test::Match match =
        tw_test::findTrackAfterStop(heard, start - heard.at(0.5), prize, 0.4);
    EXPECT_EQ(match.at, start);
    EXPECT_GT(match.correlation, 0.999);
}

}  // namespace
