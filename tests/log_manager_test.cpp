/*
 * The log file is checked by what lands on disk and by what writeLog() and startUp() return. A
 * test starts the shared LogManager, writes lines and matches the file against a pattern, usually
 * through closedLog(), which shuts the log down before reading. Further tests put a directory, a
 * link or a FIFO in the file's place and expect startUp() to fail without touching or waiting on
 * it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <string>

#include "Constants.h"
#include "LogManager.h"
#include "TestSupport.h"

namespace {

class LogTest : public testing::Test {
protected:
    // The log's text as it is on disk once the file is closed.
    std::string closedLog() {
        log.shutDown();
        return tw_test::readFile(tw::LOG_FILE);
    }

    tw_test::ScratchDir scratch;
    // This is the one shared instance, so a setting such as the file name lasts beyond the test
    // that changed it.
    tw::LogManager& log = tw::LogManager::getInstance();
};

// The time differs from run to run, so only its shape is matched, as in "[12:34:56] " with the
// space at the end.
const std::string stamp = R"(\[\d\d:\d\d:\d\d\] )";

struct LevelCase {
    int level;
    bool written;
};

class LogLevelTest : public LogTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LogLevelTest, OnlyLevelsFromTheLogLevelUpAreWritten) {
    ASSERT_EQ(log.startUp(), 0);
    const int result = log.writeLog(GetParam().level, "value %d", 42);
    if (GetParam().written) {
        // The result counts the message alone: "value 42" has 8 characters, and the stamp and
        // newline are left out.
        EXPECT_EQ(result, 8);
        EXPECT_TRUE(std::regex_match(closedLog(), std::regex(stamp + "value 42\n")));
    } else {
        EXPECT_EQ(result, -1);
        // A line below the level leaves nothing behind, not even its stamp.
        EXPECT_EQ(closedLog(), "");
    }
}

// The limit lies between 1 and 2, and the two extreme integers show that the comparison holds over
// the whole range.
INSTANTIATE_TEST_SUITE_P(Levels, LogLevelTest,
                         testing::Values(LevelCase{INT_MIN, false}, LevelCase{0, false},
                                         LevelCase{1, false}, LevelCase{2, true},
                                         LevelCase{3, true}, LevelCase{INT_MAX, true}));

TEST_F(LogTest, LinesWithoutALevelAreAlwaysWritten) {
    ASSERT_EQ(log.startUp(), 0);
    EXPECT_EQ(log.writeLog("Error loading resources."), 24);
    EXPECT_TRUE(std::regex_match(closedLog(), std::regex(stamp + "Error loading resources\\.\n")));
}

TEST_F(LogTest, EmptyMessageWritesTheStampAndReturnsMinusOne) {
    ASSERT_EQ(log.startUp(), 0);
    // Here -1 doesn't mean that nothing was written: the stamp and the newline are in the file.
    EXPECT_EQ(log.writeLog("%s", ""), -1);
    EXPECT_TRUE(std::regex_match(closedLog(), std::regex(stamp + "\n")));
}

TEST_F(LogTest, MessageEndingInNewlineLeavesAnEmptyLine) {
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("first\n");
    log.writeLog("second");
    // The log adds its own newline after the one in the message, which gives the empty line
    // without a stamp.
    EXPECT_TRUE(std::regex_match(closedLog(), std::regex(stamp + "first\n\n" + stamp + "second\n")));
}

TEST_F(LogTest, EachStartEmptiesThePreviousLog) {
    scratch.write(tw::LOG_FILE, "an old run\n");
    ASSERT_EQ(log.startUp(), 0);
    EXPECT_EQ(closedLog(), "");
}

TEST_F(LogTest, WithoutAnOpenFileLinesAreDropped) {
    EXPECT_EQ(log.writeLog("before start"), -1);
    ASSERT_EQ(log.startUp(), 0);
    log.shutDown();
    EXPECT_FALSE(log.isStarted());
    EXPECT_EQ(log.writeLog("after shut-down"), -1);
    // The file is empty, so the line from before the start was not held back and written later.
    EXPECT_EQ(tw_test::readFile(tw::LOG_FILE), "");
}

TEST_F(LogTest, UnopenableFileFailsButCountsAsStarted) {
    // A directory of that name can't be opened for writing, whatever the user's rights.
    ASSERT_EQ(mkdir(tw::LOG_FILE, 0700), 0);
    EXPECT_EQ(log.startUp(), -1);
    // A caller can't tell from isStarted() that the file is open; only the result of startUp()
    // shows the failure.
    EXPECT_TRUE(log.isStarted());
    EXPECT_EQ(log.writeLog("lost"), -1);
}

// Read while the file is still open, as after a kill: each line is already there.
TEST_F(LogTest, EachLineReachesTheFileAtOnce) {
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("first");
    // The log is not shut down first, so a line still in a buffer would be missing here.
    EXPECT_TRUE(std::regex_match(tw_test::readFile(tw::LOG_FILE), std::regex(stamp + "first\n")));
    log.writeLog("second");
    EXPECT_TRUE(std::regex_match(tw_test::readFile(tw::LOG_FILE),
                                 std::regex(stamp + "first\n" + stamp + "second\n")));
    log.shutDown();
}

// What someone else may have put in the log's place, in a folder they can write to.
struct PlantedCase {
    const char* name;
    std::function<void(const tw_test::ScratchDir&)> plant;
    friend std::ostream& operator<<(std::ostream& os, const PlantedCase& c) { return os << c.name; }
};

const char* const TARGET = "someone-elses-file";
const char* const TARGET_TEXT = "kept as it was\n";

// The links name their target without a directory, so it is looked up beside the link itself. The
// cases cover a target that is a file, one that is missing and one that is a FIFO, besides a FIFO
// in the log's own place.
const PlantedCase PLANTED[] = {
    {"link_to_a_file",
     [](const tw_test::ScratchDir& dir) {
         // The text shows whether the file was written to or emptied through the link.
         dir.write(TARGET, TARGET_TEXT);
         std::filesystem::create_symlink(TARGET, tw::LOG_FILE);
     }},
    {"link_to_nothing",
     [](const tw_test::ScratchDir&) { std::filesystem::create_symlink(TARGET, tw::LOG_FILE); }},
    // Opening a FIFO for writing waits for a reader that never comes.
    {"fifo", [](const tw_test::ScratchDir&) { ASSERT_EQ(mkfifo(tw::LOG_FILE, 0600), 0); }},
    {"link_to_a_fifo",
     [](const tw_test::ScratchDir&) {
         ASSERT_EQ(mkfifo(TARGET, 0600), 0);
         std::filesystem::create_symlink(TARGET, tw::LOG_FILE);
     }},
};

class PlantedLogTest : public LogTest, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedLogTest, IsNeitherFollowedNorWaitedOn) {
    GetParam().plant(scratch);
    // symlink_status() looks at the name itself and doesn't open it. The result is false for
    // "link_to_nothing" and "fifo", which create no target, and must be the same after the start.
    const bool target_existed = std::filesystem::exists(std::filesystem::symlink_status(TARGET));
    // In a child, so that an open that waits fails the test instead of hanging it.
    EXPECT_EQ(tw_test::runInChild([&] { return log.startUp() == -1 ? 0 : 1; }, 30000), 0)
        << "-1: it waited; 1: it was opened";
    // Only a regular file is read back, since reading a FIFO that has no writer would wait.
    if (std::filesystem::is_regular_file(TARGET)) {
        EXPECT_EQ(tw_test::readFile(TARGET), TARGET_TEXT);
    }
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(TARGET)), target_existed)
        << "a link to nothing made its file";
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedLogTest, testing::ValuesIn(PLANTED),
                         [](const testing::TestParamInfo<PlantedCase>& info) {
                             return info.param.name;
                         });

// A game on the engine names its own log; the default name is then left alone.
TEST_F(LogTest, AGameNamesItsOwnLogFile) {
    // The name has to be set before startUp(), which opens the file.
    log.setLogFile("snake.log");
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("own log");
    log.shutDown();
    // The default name is put back before the checks, or later tests would log to "snake.log".
    log.setLogFile(tw::LOG_FILE);
    EXPECT_TRUE(std::regex_match(tw_test::readFile("snake.log"), std::regex(stamp + "own log\n")));
    EXPECT_FALSE(std::filesystem::exists(tw::LOG_FILE));
}

}  // namespace
