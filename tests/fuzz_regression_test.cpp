// Replays every input a fuzzer has kept (the seeds and each input that once broke a
// reader) through the fuzz targets themselves; under the sanitizer build a fault in
// any reader fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DisplaySupport.h"
#include "FuzzTargets.h"
#include "TestSupport.h"
#include "XServer.h"

namespace {

namespace fs = std::filesystem;

struct Reader {
    const char* name;
    int (*target)(const uint8_t*, size_t);
    // Joined to the source directory; an absolute entry, such as the system font folder, replaces
    // that base instead.
    std::vector<std::string> folders;
    bool needs_display;
    // Lets gtest print a case by its name instead of dumping the struct's bytes.
    friend std::ostream& operator<<(std::ostream& os, const Reader& r) { return os << r.name; }
};

class FuzzRegressionTest : public testing::TestWithParam<Reader> {};

TEST_P(FuzzRegressionTest, EveryKeptInputIsHandled) {
    const Reader& reader = GetParam();
    if (reader.needs_display) {
        // A fatal check, so a target that needs a display never runs without one.
        ASSERT_FALSE(tw_test::privateDisplay().display().empty());
    }
    // Selects OpenAL Soft's null backend, so no sound hardware is needed; it has to be set before
    // anything opens the audio device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    prepareFuzzing();
    int replayed = 0;
    for (const std::string& folder : reader.folders) {
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(TW_SOURCE_DIR) / folder)) {
            const std::string bytes = tw_test::readFile(entry.path().string());
            // Captured per input and thrown away below: what a reader prints about bad data is not
            // judged, and neither is the target's result. An input passes when the target returns
            // without a crash or an exception.
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            reader.target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            testing::internal::GetCapturedStderr();
            testing::internal::GetCapturedStdout();
            replayed++;
        }
    }
    // Guards against folders that exist but are empty, which would otherwise pass with nothing
    // replayed.
    EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, FuzzRegressionTest,
    testing::Values(
        Reader{"sprite", fuzzSprite, {"fuzz/corpus/sprite", "sprites"}, false},
        Reader{"sound", fuzzSound, {"fuzz/corpus/wav", "fuzz/regressions/sound"}, false},
        Reader{"music", fuzzMusic, {"fuzz/corpus/wav", "fuzz/regressions/music"}, false},
        Reader{"font",
               fuzzFont,
               {"fuzz/regressions/font", "/usr/share/fonts/truetype/inconsolata"},
               true},
        Reader{"demo", fuzzDemo, {"fuzz/demo-corpus", "demos"}, false},
        Reader{"best_score", fuzzBestScore, {"fuzz/best-score-corpus"}, false}),
    [](const testing::TestParamInfo<Reader>& info) { return info.param.name; });

}  // namespace
