#include "BestScore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Constants.h"
#include "LogManager.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct TextCase {
    const char* name;
    std::string text;
    int points;  // -1: refused
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

const TextCase TEXTS[] = {
    {"cool", "tallowick-best 1\n450 prize-cool\n", 450},
    {"nothing", "tallowick-best 1\n0 prize-nothing\n", 0},
    {"otter_at_the_band_top", "tallowick-best 1\n249 prize-otter\n", 249},
    {"largest", "tallowick-best 1\n2147483647 prize-cool\n", 2147483647},
    {"not_the_points_prize", "tallowick-best 1\n120 prize-cool\n", -1},
    {"unknown_prize", "tallowick-best 1\n450 prize-car\n", -1},
    {"newer_version", "tallowick-best 2\n450 prize-cool\n", -1},
    {"no_header", "450 prize-cool\n", -1},
    {"empty", "", -1},
    {"header_only", "tallowick-best 1\n", -1},
    {"no_final_newline", "tallowick-best 1\n450 prize-cool", -1},
    {"carriage_returns", "tallowick-best 1\r\n450 prize-cool\r\n", -1},
    {"negative", "tallowick-best 1\n-10 prize-nothing\n", -1},
    {"beyond_int", "tallowick-best 1\n2147483648 prize-cool\n", -1},
    {"eleven_digits", "tallowick-best 1\n99999999999 prize-cool\n", -1},
    {"no_prize", "tallowick-best 1\n450\n", -1},
    {"two_spaces", "tallowick-best 1\n450  prize-cool\n", -1},
    {"a_line_more", "tallowick-best 1\n450 prize-cool\n450 prize-cool\n", -1},
    {"nul_in_the_prize", std::string("tallowick-best 1\n450 prize-cool\0\n", 33), -1},
    {"longer_than_the_limit", "tallowick-best 1\n" + std::string(300, '\n'), -1},
};

class BestScoreTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BestScoreTextTest, ReadsOnlyAWholeUndamagedFile) {
    const TextCase& c = GetParam();
    const std::string& text = c.text;
    int points = -1;
    std::string prize;
    std::string error;
    const int result = BestScore::parse(text, points, prize, error);
    if (c.points < 0) {
        EXPECT_EQ(result, -1);
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_EQ(result, 0) << error;
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(BestScore::format(points, prize), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, BestScoreTextTest, testing::ValuesIn(TEXTS),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

// The file in a scratch data folder, with the log of the run to see its warnings.
class BestScoreFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(tw::LogManager::getInstance().startUp(), 0); }
    // The next case finds no file in use, as a run does.
    void TearDown() override { best.use(""); }

    std::string log() {
        tw::LogManager::getInstance().shutDown();
        return tw_test::readFile(tw::LOG_FILE);
    }

    tw_test::ScratchDir dir;
    const std::string path = dir.path() + "/data/tallowick/best-score";
    BestScore& best = BestScore::getInstance();
};

TEST_F(BestScoreFileTest, MissingFileIsNoBestYetAndTheFirstScoreIsWritten) {
    best.use(path);
    EXPECT_FALSE(best.hasBest());
    EXPECT_FALSE(best.offer(0, "prize-nothing")) << "no points are no best";
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(best.offer(30, "prize-toilet-paper"));
    EXPECT_EQ(tw_test::readFile(path), "tallowick-best 1\n30 prize-toilet-paper\n");
    EXPECT_FALSE(best.offer(30, "prize-toilet-paper")) << "equal is not beaten";
    EXPECT_FALSE(best.offer(20, "prize-toilet-paper"));
    EXPECT_TRUE(best.offer(150, "prize-otter"));
    EXPECT_EQ(tw_test::readFile(path), "tallowick-best 1\n150 prize-otter\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()),
                            fs::directory_iterator()),
              1)
        << "no temporary file is left beside it";
    EXPECT_EQ(log().find("WARNING"), std::string::npos);

    best.use(path);
    EXPECT_TRUE(best.hasBest()) << "read back by the next run";
    EXPECT_EQ(best.getPoints(), 150);
    EXPECT_EQ(best.getPrize(), "prize-otter");
}

TEST_F(BestScoreFileTest, DamagedFileIsAWarningAndNoBest) {
    dir.write("data/tallowick/best-score", "tallowick-best 1\n450 prize-socks\n");
    best.use(path);
    EXPECT_FALSE(best.hasBest());
    EXPECT_TRUE(best.offer(10, "prize-toilet-paper")) << "any points beat a damaged best";
    EXPECT_EQ(tw_test::readFile(path), "tallowick-best 1\n10 prize-toilet-paper\n");
    EXPECT_NE(log().find("WARNING: best score " + path +
                         ": \"prize-socks\" is not the prize of 450 points; no best score."),
              std::string::npos);
}

TEST_F(BestScoreFileTest, UnreadableFileIsAWarningAndNoBest) {
    fs::create_directories(path);
    best.use(path);
    EXPECT_FALSE(best.hasBest());
    EXPECT_NE(log().find("WARNING: best score " + path), std::string::npos);
}

// A folder that cannot be made (a file stands in its place): the best still shows for
// the rest of the run, with a warning.
TEST_F(BestScoreFileTest, UnwritableFolderIsAWarningAndTheGameRunsOn) {
    dir.write("data/tallowick", "a file, not a folder");
    best.use(path);
    EXPECT_TRUE(best.offer(50, "prize-eggs"));
    EXPECT_TRUE(best.hasBest());
    EXPECT_EQ(best.getPoints(), 50);
    EXPECT_NE(log().find("WARNING: best score " + path + ": cannot write it"), std::string::npos);
}

TEST_F(BestScoreFileTest, UnusedItNeitherReadsNorWrites) {
    EXPECT_FALSE(best.isUsed());
    EXPECT_FALSE(best.offer(500, "prize-cool"));
    EXPECT_FALSE(best.hasBest());
    EXPECT_FALSE(fs::exists(dir.path() + "/data"));
}

struct PathCase {
    const char* name;
    const char* data_home;  // null: unset
    const char* home;
    const char* path;
    friend std::ostream& operator<<(std::ostream& os, const PathCase& c) { return os << c.name; }
};

const PathCase PATHS[] = {
    {"data_home", "/d", "/h", "/d/tallowick/best-score"},
    {"home_without_data_home", nullptr, "/h", "/h/.local/share/tallowick/best-score"},
    {"empty_data_home", "", "/h", "/h/.local/share/tallowick/best-score"},
    {"relative_data_home", "d", "/h", "/h/.local/share/tallowick/best-score"},
    {"neither", nullptr, nullptr, ""},
};

class BestScorePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(BestScorePathTest, FollowsTheDataHome) {
    const PathCase& c = GetParam();
    const auto set = [](const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    };
    set("XDG_DATA_HOME", c.data_home);
    set("HOME", c.home);
    EXPECT_EQ(BestScore::defaultPath(), c.path);
}

INSTANTIATE_TEST_SUITE_P(Paths, BestScorePathTest, testing::ValuesIn(PATHS),
                         [](const testing::TestParamInfo<PathCase>& info) {
                             return info.param.name;
                         });

}  // namespace
