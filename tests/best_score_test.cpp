/*
 * Checks the record of the highest points and their prize at three levels: its text form, its file
 * on disk and the path that the environment gives it. The text cases pass strings straight to
 * parse and format. The file cases point the one BestScore instance at a path in a scratch folder
 * with use(), which reads the file, then call offer(), which writes a higher score, and compare
 * the return values, the bytes on disk and the warnings in the log. BestScore and LogManager are
 * single instances for the process, so the fixture resets them around each case, and the cases
 * that need a second run fork child processes.
 */
#include "BestScore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Constants.h"
#include "LogManager.h"
#include "PrizeScreen.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// One input for the parser with the points it must give. The stream operator makes a failing case
// print its name instead of raw bytes, which may include a NUL.
struct TextCase {
    const char* name;
    std::string text;
    int points;  // -1: refused
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

// An accepted text has the exact header, then points, one space and the prize that belongs to
// those points, each line ended by a newline. The pair around 2147483647 marks the top of a 32-bit
// int: one more is refused. The NUL case passes its length, 17 bytes of header line plus 16 more,
// because a plain C string would end at the NUL and lose the newline after it.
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
    // Starts at a value no accepted case expects, so a parse that reports success without setting
    // the points still fails the comparison below.
    int points = -1;
    std::string prize;
    std::string error;
    const int result = BestScore::parse(text, points, prize, error);
    if (c.points < 0) {
        EXPECT_EQ(result, -1);
        // A refusal must also give its reason, since the file cases expect that reason in the log.
        // What points and prize hold after a refusal is left unchecked.
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_EQ(result, 0) << error;
    EXPECT_EQ(points, c.points);
    // Formatting the parsed values must give back the same bytes, so the reader and the writer
    // agree on one form and no second spelling of a record is accepted.
    EXPECT_EQ(BestScore::format(points, prize), text);
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores and wants each one unique.
INSTANTIATE_TEST_SUITE_P(Texts, BestScoreTextTest, testing::ValuesIn(TEXTS),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

// The file in a scratch data folder, with the log of the run to see its warnings.
class BestScoreFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(tw::LogManager::getInstance().startUp(), 0);
        // The instance outlives a case, so a path and best left by an earlier one are dropped here
        // before the test body chooses its own.
        best.use("");
    }
    void TearDown() override { tw::LogManager::getInstance().shutDown(); }

    // Shuts the log down before reading it, so that its file is complete. Call it after the last
    // step whose warnings matter: anything done later is not in the returned text. TearDown then
    // shuts the log down a second time.
    std::string log() {
        tw::LogManager::getInstance().shutDown();
        return tw_test::readFile(tw::LOG_FILE);
    }

    // Must stay declared before path, which is built from it; members are initialised in the order
    // of declaration.
    tw_test::ScratchDir dir;
    const std::string path = dir.path() + "/data/tallowick/best-score";
    BestScore& best = BestScore::getInstance();
};

// The offers run 0, 30, 30, 20, 150, and only the first 30 and the 150 are new bests. The first
// write also has to make the folders above the file, as nothing here creates them.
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
    std::vector<std::string> beside;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        beside.push_back(entry.path().filename());
    }
    // A directory iterator gives its entries in no particular order, so they are sorted before the
    // comparison.
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"best-score", "best-score.lock"}))
        << "no temporary file is left beside it, only the lock";
    EXPECT_EQ(log().find("WARNING"), std::string::npos);

    // Using the same path again stands for a new run: the values checked next have to come from
    // the file.
    best.use(path);
    EXPECT_TRUE(best.hasBest()) << "read back by the next run";
    EXPECT_EQ(best.getPoints(), 150);
    EXPECT_EQ(best.getPrize(), "prize-otter");
}

TEST_F(BestScoreFileTest, DamagedFileIsAWarningAndNoBest) {
    // The line is well formed, but 450 points earn prize-cool, so the prize contradicts the points
    // and the whole record is dropped. That is why as few as 10 points then count as a new best.
    dir.write("data/tallowick/best-score", "tallowick-best 1\n450 prize-socks\n");
    best.use(path);
    EXPECT_FALSE(best.hasBest());
    EXPECT_TRUE(best.offer(10, "prize-toilet-paper")) << "any points beat a damaged best";
    EXPECT_EQ(tw_test::readFile(path), "tallowick-best 1\n10 prize-toilet-paper\n");
    EXPECT_NE(log().find("WARNING: best score " + path +
                         ": \"prize-socks\" is not the prize of 450 points; no best score."),
              std::string::npos);
}

// Bytes of a damaged file shown in its warning, which stays one whole line of the log.
struct DamagedCase {
    const char* name;
    std::string text;
    // The part of the warning between the path and the closing words. The table writes it as raw
    // strings, so a backslash there is a real character of the log, while in the text above the
    // escapes stand for single bytes.
    std::string cause;
    friend std::ostream& operator<<(std::ostream& os, const DamagedCase& c) { return os << c.name; }
};

// The points reach up to the first space, even across a newline: "4\n5 prize-cool" gives the
// points "4\n5", not a line with 4. The rest up to the final newline is the prize, tabs and quotes
// included.
const DamagedCase DAMAGED[] = {
    {"newline_in_the_points", "tallowick-best 1\n4\n5 prize-cool\n",
     R"(the points "4\n5" are not a whole number from 0 to 2147483647)"},
    {"nul_in_the_prize", std::string("tallowick-best 1\n450 prize-\0cool\n", 33),
     R"("prize-\x00cool" is not the prize of 450 points)"},
    {"terminal_escape_in_the_prize", "tallowick-best 1\n450 \x1b[2J\rcool\n",
     R"("\x1b[2J\rcool" is not the prize of 450 points)"},
    {"quote_and_backslash", "tallowick-best 1\n450 a\"b\\c\tprize-cool\xff\n",
     R"("a\"b\\c\tprize-cool\xff" is not the prize of 450 points)"},
};

class DamagedBytesTest : public BestScoreFileTest,
                         public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedBytesTest, ShowEscapedOnTheWarningsOneLine) {
    dir.write("data/tallowick/best-score", GetParam().text);
    best.use(path);
    EXPECT_FALSE(best.hasBest());
    const std::string text = log();
    const std::string warning =
        "WARNING: best score " + path + ": " + GetParam().cause + "; no best score.\n";
    // Skips the log's own prefix, which ends at the first "] ", and compares all that follows.
    // With the count of one newline below, this shows that the warning is the only line and that
    // no byte of the file has split it.
    EXPECT_EQ(text.substr(text.find("] ") + 2), warning) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedBytesTest, testing::ValuesIn(DAMAGED),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                             return info.param.name;
                         });

// What else may stand at the file's place. Opening a FIFO waits for a writer that never
// comes; a link may lead anywhere, and the game never reads or replaces through one.
struct SpecialCase {
    const char* name;
    // Puts the special file at path; target is a place outside the data folder for a link to lead
    // to.
    std::function<void(const std::string& path, const std::string& target)> plant;
    const char* cause;
    friend std::ostream& operator<<(std::ostream& os, const SpecialCase& c) { return os << c.name; }
};

// A valid record, so a reader that followed the link would find a best of 450 and the test would
// notice.
const std::string A_BEST = "tallowick-best 1\n450 prize-cool\n";

const SpecialCase SPECIAL[] = {
    {"fifo", [](const std::string& path, const std::string&) { mkfifo(path.c_str(), 0600); },
     "not a regular file"},
    {"link_to_a_best",
     [](const std::string& path, const std::string& target) {
         // The temporary stream closes at the end of this statement, so the target is complete
         // before the link to it exists.
         std::ofstream(target) << A_BEST;
         fs::create_symlink(target, path);
     },
     "a symbolic link, not a regular file"},
    {"link_to_a_fifo",
     [](const std::string& path, const std::string& target) {
         mkfifo(target.c_str(), 0600);
         fs::create_symlink(target, path);
     },
     "a symbolic link, not a regular file"},
};

class SpecialFileTest : public BestScoreFileTest,
                        public testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialFileTest, IsAWarningAndNoBestAndIsReplacedByTheNextBest) {
    const std::string target = dir.path() + "/elsewhere";
    fs::create_directories(fs::path(path).parent_path());
    GetParam().plant(path, target);
    // Asked before the target is read, because reading a FIFO here would block the test itself. It
    // is false too for the plain FIFO case, which has no target.
    const bool target_a_file = fs::is_regular_file(target);
    const std::string target_text = target_a_file ? tw_test::readFile(target) : "";
    // First in a child, so that a read that waits fails the test instead of hanging it.
    ASSERT_EQ(tw_test::runInChild(
                  [&] {
                      best.use(path);
                      return best.hasBest() ? 1 : 0;
                  },
                  30000),
              0)
        << "-1: it waited; 1: it read a best";
    // The child had its own copy of the instance, so the parent still has to load the path itself.
    best.use(path);
    EXPECT_FALSE(best.hasBest());
    EXPECT_TRUE(best.offer(10, "prize-toilet-paper"));
    // symlink_status looks at the link itself; a plain status would follow it and report a regular
    // file even if the link were still there.
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
    EXPECT_EQ(tw_test::readFile(path), "tallowick-best 1\n10 prize-toilet-paper\n");
    if (target_a_file) {
        EXPECT_EQ(tw_test::readFile(target), target_text) << "written through the link";
    }
    EXPECT_NE(log().find("WARNING: best score " + path + ": cannot read it (" + GetParam().cause +
                         "); no best score."),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Special, SpecialFileTest, testing::ValuesIn(SPECIAL),
                         [](const testing::TestParamInfo<SpecialCase>& info) {
                             return info.param.name;
                         });

// Two games of one player at once: this run read the file before the other run's 20
// points were written, then ends with 10.
TEST_F(BestScoreFileTest, ABestWrittenMeanwhileByAnotherRunIsKept) {
    // Must come before the write below, so that this instance has loaded no best and can learn of
    // the 20 points only by reading the file again within offer().
    best.use(path);
    dir.write("data/tallowick/best-score", BestScore::format(20, PrizeScreen::prizeFor(20)));
    EXPECT_FALSE(best.offer(0, PrizeScreen::prizeFor(0)));
    EXPECT_EQ(best.getPoints(), 20) << "shown after a game of no points too";
    EXPECT_FALSE(best.offer(10, PrizeScreen::prizeFor(10))) << "10 is no new best";
    EXPECT_TRUE(best.hasBest());
    EXPECT_EQ(best.getPoints(), 20);
    EXPECT_EQ(tw_test::readFile(path), BestScore::format(20, PrizeScreen::prizeFor(20)));
    EXPECT_FALSE(best.offer(20, PrizeScreen::prizeFor(20))) << "equal is not beaten";
    // The new score is measured against the 20 in the file, and beating it replaces the other
    // run's record.
    EXPECT_TRUE(best.offer(30, PrizeScreen::prizeFor(30)));
    EXPECT_EQ(tw_test::readFile(path), BestScore::format(30, PrizeScreen::prizeFor(30)));
}

// Runs that all read the file before any offers: whichever order they write in, the
// highest is kept, and a run that is told no new best has seen a higher one.
TEST_F(BestScoreFileTest, RunsOfferingAtOnceKeepTheHighest) {
    constexpr int RUNS = 8;
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<int> children;
    int highest = 0;
    // As 3 and 8 share no factor, the eight scores are all different: 10, 40, 70, 20, 50, 80, 30,
    // 60. The highest comes from the sixth run, so neither the first nor the last one started wins
    // by its place.
    for (int run = 0; run < RUNS; run++) {
        // 10 to 80, not in the order the runs start.
        const int points = 10 + (run * 3 % RUNS) * 10;
        highest = std::max(highest, points);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            // Each child has to close its copy of this write end. While one stays open, no read on
            // the pipe sees its end, and every child would wait for ever.
            close(go[1]);
            best.use(path);
            char byte = 0;
            // Reports that the file has been read, then blocks until the parent closes the pipe,
            // which shows as a read of 0 bytes.
            const bool told = write(ready[1], &byte, 1) == 1 && read(go[0], &byte, 1) == 0;
            if (!told) {
                _exit(3);
            }
            if (best.offer(points, PrizeScreen::prizeFor(points))) {
                // _exit ends the child without destructors or GoogleTest's own ending, so it does
                // not clean up what the parent still uses. The codes are 0 for a new best, 1 for
                // beaten by a higher one, 2 for refused without seeing a higher one and 3 for a
                // failed pipe.
                _exit(0);
            }
            _exit(best.getPoints() > points ? 1 : 2);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    close(ready[1]);
    close(go[0]);
    char byte = 0;
    for (int run = 0; run < RUNS; run++) {
        // One byte from each run means that all of them have loaded the path before any is let go.
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
    }
    close(ready[0]);
    // Every run waits on the other end; closing it lets them all go at once.
    close(go[1]);
    for (const int child : children) {
        const int status = tw_test::waitForChild(child, 30000);
        // Which runs get 0 and which 1 depends on the order they write in, so both pass; only the
        // final content, 80 points, is fixed.
        EXPECT_TRUE(status == 0 || status == 1) << "status " << status;
    }
    EXPECT_EQ(tw_test::readFile(path), BestScore::format(highest, PrizeScreen::prizeFor(highest)));
}

// A lock that another run never lets go of costs the prize screen a wait, no more.
TEST_F(BestScoreFileTest, ALockHeldForEverDelaysTheWriteButNeverStopsIt) {
    best.use(path);
    // No score has been written yet, so the folder is made here; open() creates the lock file but
    // not the folders above it.
    fs::create_directories(fs::path(path).parent_path());
    const int held = open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    // flock() locks belong to the open file, not to the process, so this one also holds off a
    // separate open of the lock file by offer() in the same process.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_TRUE(best.offer(50, "prize-eggs"));
    close(held);
    EXPECT_EQ(tw_test::readFile(path), "tallowick-best 1\n50 prize-eggs\n");
    EXPECT_NE(log().find("WARNING: best score " + path +
                         ": cannot lock it (another run held it for 3000 ms); it is read and "
                         "written all the same."),
              std::string::npos);
}

TEST_F(BestScoreFileTest, UnreadableFileIsAWarningAndNoBest) {
    // Makes a folder at the path of the file itself, which can be opened but not read as a file.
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

// No path is chosen after SetUp, so even 500 points are refused and no data folder appears.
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

// XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives way to
// .local/share under HOME.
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
    // A null has to go to unsetenv, since setenv needs a real string. The changes last beyond the
    // case, so each case sets both variables and relies on nothing left by the one before.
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
