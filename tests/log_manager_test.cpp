/*
 * Drives the process-wide log manager through start, write and shut-down, and compares both the
 * return codes and the text left in the file. A typical test starts the log, writes, then calls
 * closedLog(), which shuts the log down before reading, so it has to come after the last write.
 * The manager outlives each test, so a log name changed in one is put back there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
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
    tw::LogManager& log = tw::LogManager::getInstance();
};

// Matches a stamp such as "[12:34:56] ", whose digits differ from run to run. The length
// writeLog() returns leaves out the stamp and the closing newline, so "value 42" gives 8.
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
        EXPECT_EQ(result, 8);
        EXPECT_TRUE(std::regex_match(closedLog(), std::regex(stamp + "value 42\n")));
    } else {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(closedLog(), "");
    }
}

// The threshold lies between 1 and 2; INT_MIN and INT_MAX check the ends of the range.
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
    // Here -1 does not mean that nothing was written: the stamp and the newline still reach the
    // file.
    EXPECT_EQ(log.writeLog("%s", ""), -1);
    EXPECT_TRUE(std::regex_match(closedLog(), std::regex(stamp + "\n")));
}

TEST_F(LogTest, MessageEndingInNewlineLeavesAnEmptyLine) {
    ASSERT_EQ(log.startUp(), 0);
    // writeLog() adds a newline of its own, so the one in the message makes a second.
    log.writeLog("first\n");
    log.writeLog("second");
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
    EXPECT_EQ(tw_test::readFile(tw::LOG_FILE), "");
}

TEST_F(LogTest, UnopenableFileFailsButCountsAsStarted) {
    // A directory under the log's name cannot be opened for writing, even by root, whom permission
    // bits would not stop.
    ASSERT_EQ(mkdir(tw::LOG_FILE, 0700), 0);
    EXPECT_EQ(log.startUp(), -1);
    EXPECT_TRUE(log.isStarted());
    EXPECT_EQ(log.writeLog("lost"), -1);
}

// A game on the engine names its own log; the default name is then left alone.
TEST_F(LogTest, AGameNamesItsOwnLogFile) {
    log.setLogFile("snake.log");
    ASSERT_EQ(log.startUp(), 0);
    log.writeLog("own log");
    log.shutDown();
    log.setLogFile(tw::LOG_FILE);
    EXPECT_TRUE(std::regex_match(tw_test::readFile("snake.log"), std::regex(stamp + "own log\n")));
    EXPECT_FALSE(std::filesystem::exists(tw::LOG_FILE));
}

}  // namespace
