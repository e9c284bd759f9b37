/*
 * Writes small sprite files into a scratch folder, loads them through the one shared resource
 * manager, and checks the return value, the printed text and the stored sprite. A valid file is
 * built as text and then bent one line at a time, so a failing case points at a single rule of the
 * format. Tables of cases feed the parameterised tests for line ends, number lines, files that
 * load and files that are refused. Because the manager outlives a single test, the fixture empties
 * it after each one, and the sprite counts checked here depend on that.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ostream>
#include <string>

#include "Color.h"
#include "Frame.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "TestSupport.h"

namespace {

using tw::Color;
using tw::ResourceManager;
using tw::Sprite;

// The 2-frame, 3 x 2, slowdown 4, yellow sprite, with the given line end.
std::string bracketSprite(const std::string& end) {
    std::string text;
    for (const char* line : {"2", "3", "2", "4", "yellow", "[o]", "[ ]", "[-]", "[ ]"}) {
        text += line + end;
    }
    return text;
}

// Loads `contents` from a file under label "sprite"; returns the result and what was printed.
struct Load {
    int result;
    std::string printed;
};

// The file is written before the capture starts, so the captured text covers just the load. The
// flush pushes out what stdio still buffers before the capture is read back. Callers can load
// again in the same test, since the capture is closed on return.
Load loadText(const tw_test::ScratchDir& dir, const std::string& contents) {
    const std::string path = dir.write("sprite-spr.txt", contents);
    testing::internal::CaptureStdout();
    const int result = ResourceManager::getInstance().loadSprite(path, "sprite");
    std::fflush(stdout);
    return {result, testing::internal::GetCapturedStdout()};
}

// A frame holds its rows joined without line feeds: the rows "[o]" and "[ ]" are expected as "[o][
// ]". The size is compared with the sprite's own, so callers check the sprite's width and height
// separately.
void expectFrame(const Sprite& sprite, int index, const std::string& characters) {
    const tw::Frame frame = sprite.getFrame(index);
    EXPECT_EQ(frame.getWidth(), sprite.getWidth()) << "frame " << index;
    EXPECT_EQ(frame.getHeight(), sprite.getHeight()) << "frame " << index;
    EXPECT_EQ(frame.getCharacters(), characters) << "frame " << index;
}

// Every case reads into the resource manager's table, which it leaves empty.
class SpriteFileTest : public testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so a sprite left by a failed case cannot
    // upset the count in the next one.
    void TearDown() override { ResourceManager::getInstance().shutDown(); }
};

// The parameter comes in through WithParamInterface because SpriteFileTest already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class BracketSpriteTest : public SpriteFileTest, public testing::WithParamInterface<const char*> {};

TEST_P(BracketSpriteTest, LoadsEveryField) {
    tw_test::ScratchDir dir;
    const std::string text = bracketSprite(GetParam());
    const Load load = loadText(dir, text);

    ASSERT_EQ(load.result, 0);
    // A load that succeeds must also be silent.
    EXPECT_EQ(load.printed, "");
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_EQ(resources.getSpriteCount(), 1);
    const Sprite* sprite = resources.getSprite("sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getWidth(), 3);
    EXPECT_EQ(sprite->getHeight(), 2);
    EXPECT_EQ(sprite->getMaxFrameCount(), 2);
    EXPECT_EQ(sprite->getFrameCount(), 2);
    EXPECT_EQ(sprite->getColor(), Color::YELLOW);
    EXPECT_EQ(sprite->getSlowdown(), 4);
    EXPECT_EQ(sprite->getLabel(), "sprite");
    expectFrame(*sprite, 0, "[o][ ]");
    expectFrame(*sprite, 1, "[-][ ]");
    // Index 2 is one past the last frame; asking for it must give an empty frame of width 0 and
    // not a stale or repeated one.
    EXPECT_EQ(sprite->getFrame(2).getCharacters(), "");
    EXPECT_EQ(sprite->getFrame(2).getWidth(), 0);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, BracketSpriteTest, testing::Values("\n", "\r\n"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // raw line ends cannot serve as names.
                             return std::string(info.param) == "\n" ? "Lf" : "CrLf";
                         });

TEST_F(SpriteFileTest, FinalLineMayLackItsLineFeed) {
    tw_test::ScratchDir dir;
    std::string text = bracketSprite("\n");
    // Drops the last line feed, so the final "[ ]" is ended by the end of the file and must still
    // count as a full row.
    text.pop_back();
    ASSERT_EQ(loadText(dir, text).result, 0);
    expectFrame(*ResourceManager::getInstance().getSprite("sprite"), 1, "[-][ ]");
}

TEST_F(SpriteFileTest, ColourWordsMapInOrder) {
    const char* const words[] = {"black", "red",     "green", "yellow",
                                 "blue",  "magenta", "cyan",  "white"};
    tw_test::ScratchDir dir;
    for (int value = 0; value < 8; value++) {
        // A frame count of 0 means no rows are needed, so the file can stop after its colour line.
        // Each word is also the label, which lets the eight sprites sit side by side in the table.
        const std::string path = dir.write(std::string(words[value]) + "-spr.txt",
                                           std::string("0\n1\n1\n1\n") + words[value] + "\n");
        ASSERT_EQ(ResourceManager::getInstance().loadSprite(path, words[value]), 0) << words[value];
        // The cast ties the order of the words to the values of Color: "black" must be 0 and
        // "white" 7. Reordering either one breaks this test.
        EXPECT_EQ(ResourceManager::getInstance().getSprite(words[value])->getColor(),
                  static_cast<Color>(value))
            << words[value];
    }
}

struct NumberCase {
    const char* line;
    int value;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter. Tabs
// are written as \t so that a line such as " \t 12" stays readable in the output.
void PrintTo(const NumberCase& number, std::ostream* os) {
    *os << '"';
    for (const char* c = number.line; *c != '\0'; c++) {
        *os << (*c == '\t' ? std::string("\\t") : std::string(1, *c));
    }
    *os << '"';
}

class NumberLineTest : public SpriteFileTest, public testing::WithParamInterface<NumberCase> {};

// The slowdown line takes any value, so it shows how a number line reads.
TEST_P(NumberLineTest, ReadsAsStringToInt) {
    tw_test::ScratchDir dir;
    const Load load = loadText(dir, std::string("0\n1\n1\n") + GetParam().line + "\nwhite\n");
    ASSERT_EQ(load.result, 0) << load.printed;
    EXPECT_EQ(ResourceManager::getInstance().getSprite("sprite")->getSlowdown(), GetParam().value);
}

// Leading blanks and a sign are accepted and text after the digits is dropped, so "007x" gives 7.
// The last two cases are the limits of int, both still valid; one step beyond either is refused in
// the BadSpriteTest cases.
INSTANTIATE_TEST_SUITE_P(Lines, NumberLineTest,
                         testing::Values(NumberCase{"4", 4}, NumberCase{"4 frames", 4},
                                         NumberCase{" \t 12", 12}, NumberCase{"+7", 7},
                                         NumberCase{"-3", -3}, NumberCase{"007x", 7},
                                         NumberCase{"-0", 0}, NumberCase{"2147483647", INT_MAX},
                                         NumberCase{"-2147483648", INT_MIN}));

// Files that load, and what they yield.
struct GoodCase {
    const char* name;
    const char* text;
    int frame_count;
    int width;
    int height;
    // The joined rows of the last frame; not looked at when frame_count is 0.
    const char* last_frame;
};

void PrintTo(const GoodCase& good, std::ostream* os) {
    *os << good.name;
}

class GoodSpriteTest : public SpriteFileTest, public testing::WithParamInterface<GoodCase> {};

TEST_P(GoodSpriteTest, Loads) {
    const GoodCase& good = GetParam();
    tw_test::ScratchDir dir;
    const Load load = loadText(dir, good.text);
    ASSERT_EQ(load.result, 0) << load.printed;
    EXPECT_EQ(load.printed, "");
    const Sprite* sprite = ResourceManager::getInstance().getSprite("sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrameCount(), good.frame_count);
    EXPECT_EQ(sprite->getMaxFrameCount(), good.frame_count);
    EXPECT_EQ(sprite->getWidth(), good.width);
    EXPECT_EQ(sprite->getHeight(), good.height);
    // With no frames the last index would be -1, so there is nothing to compare.
    if (good.frame_count > 0) {
        expectFrame(*sprite, good.frame_count - 1, good.last_frame);
    }
}

// Reading stops once frames x height rows are taken, so a "not a row" line further on does no
// harm: WidthZeroEmptyRows uses up its 2 x 2 empty lines first. A height of zero or below asks for
// no rows and is stored as given. One carriage return is cut from the end of a line, so "\r\r"
// leaves "\r", which fills a width of 1.
INSTANTIATE_TEST_SUITE_P(
    Files, GoodSpriteTest,
    testing::Values(
        GoodCase{"NoFrames", "0\n3\n2\n4\nyellow\nnot a row\n", 0, 3, 2, ""},
        GoodCase{"HeightZero", "2\n3\n0\n1\nred\nnot a row\n", 2, 3, 0, ""},
        GoodCase{"NegativeHeight", "1\n3\n-2\n1\nred\n", 1, 3, -2, ""},
        GoodCase{"WidthZeroEmptyRows", "2\n0\n2\n1\nblue\n\n\n\n\nnot a row\n", 2, 0, 2, ""},
        GoodCase{"WidthZeroPastTheEnd", "2\n0\n2\n1\nblue\n", 2, 0, 2, ""},
        GoodCase{"ExtraLinesIgnored", "1\n2\n1\n1\ngreen\nab\ncd\nefg\n", 1, 2, 1, "ab"},
        GoodCase{"TrailingSpacesKept", "1\n3\n2\n1\ncyan\n/\\ \n  |\n", 1, 3, 2, "/\\   |"},
        GoodCase{"OneCarriageReturnRemoved", "1\n1\n2\n1\nwhite\n\r\r\nx\r\n", 1, 1, 2, "\rx"},
        GoodCase{"MostFrames", "10000\n0\n1\n1\nwhite\n", tw::MAX_SPRITE_FRAMES, 0, 1, ""},
        // Rows past the end read as empty: this must not take 10000 x 2e9 reads.
        GoodCase{"MostFramesOfHugeEmptyRows", "10000\n0\n2000000000\n1\nwhite\n",
                 tw::MAX_SPRITE_FRAMES, 0, 2000000000, ""}),
    [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// Files that fail, with the exact message printed.
struct BadCase {
    const char* name;
    // Owned text, since many cases are built at run time by withLine(); the message leaves out the
    // common prefix and the final line feed, which the test adds.
    std::string text;
    const char* message;
};

void PrintTo(const BadCase& bad, std::ostream* os) {
    *os << bad.name;
}

const std::string ERROR = "\tERROR\t: ResourceManager.loadSprite() - ";

class BadSpriteTest : public SpriteFileTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadSpriteTest, FailsWithItsMessageAndStoresNothing) {
    const BadCase& bad = GetParam();
    tw_test::ScratchDir dir;
    ResourceManager& resources = ResourceManager::getInstance();
    // A good sprite is stored first under another label. The count must still be 1 after the
    // failure, which shows that the bad file added nothing and that the earlier sprite was not
    // dropped.
    ASSERT_EQ(resources.loadSprite(dir.write("good-spr.txt", bracketSprite("\n")), "good"), 0);

    const Load load = loadText(dir, bad.text);

    EXPECT_EQ(load.result, -1);
    EXPECT_EQ(load.printed, ERROR + bad.message + "\n");
    EXPECT_EQ(resources.getSpriteCount(), 1);
}

// `text` with the line at `index` (from 0) replaced by `line`.
std::string withLine(std::string text, int index, const std::string& line) {
    // Each step moves start just past the next line feed. In the bracket sprite, index 4 gives
    // start 2, 4, 6, 8, and the six characters of "yellow" up to the line feed are replaced. The
    // text must hold that many lines. The line feed stays, but a carriage return before it is
    // replaced too, so a CRLF case supplies its own, as in "[o\r".
    size_t start = 0;
    for (int i = 0; i < index; i++) {
        start = text.find('\n', start) + 1;
    }
    return text.replace(start, text.find('\n', start) - start, line);
}

const std::string BRACKETS = bracketSprite("\n");

INSTANTIATE_TEST_SUITE_P(
    Files, BadSpriteTest,
    testing::Values(
        BadCase{"RowOneByteShort", withLine(BRACKETS, 6, "[ "),
                "Invalid frame string width (2 / 3)."},
        BadCase{"RowOneByteShortCrLf", withLine(bracketSprite("\r\n"), 5, "[o\r"),
                "Invalid frame string width (2 / 3)."},
        BadCase{"TrailingSpaceRemoved", "1\n3\n2\n1\ncyan\n/\\\n  |\n",
                "Invalid frame string width (2 / 3)."},
        BadCase{"RowTooLong", withLine(BRACKETS, 8, "[  ]"), "Invalid frame string width (4 / 3)."},
        BadCase{"SecondCarriageReturnKept", withLine(BRACKETS, 5, "[o]\r\r"),
                "Invalid frame string width (4 / 3)."},
        BadCase{"FewerRowsThanNeeded", BRACKETS.substr(0, BRACKETS.size() - 4),
                "Invalid frame string width (0 / 3)."},
        BadCase{"CapitalisedColour", withLine(BRACKETS, 4, "Yellow"), "Undefined color passed."},
        BadCase{"UpperCaseColour", withLine(BRACKETS, 4, "YELLOW"), "Undefined color passed."},
        BadCase{"ColourWithTrailingSpace", withLine(BRACKETS, 4, "yellow "),
                "Undefined color passed."},
        BadCase{"EmptyColourLine", withLine(BRACKETS, 4, ""), "Undefined color passed."},
        BadCase{"EmptyFile", "", "File ends within the header (line 1)."},
        BadCase{"EndsAfterWidth", "2\n3\n", "File ends within the header (line 3)."},
        BadCase{"EndsBeforeColour", "2\n3\n2\n4\n", "File ends within the header (line 5)."},
        BadCase{"WordForNumber", withLine(BRACKETS, 0, "two"), "No number on line 1."},
        BadCase{"EmptyNumberLine", withLine(BRACKETS, 1, ""), "No number on line 2."},
        BadCase{"BlankNumberLine", withLine(BRACKETS, 2, "   "), "No number on line 3."},
        BadCase{"SignWithoutDigits", withLine(BRACKETS, 3, "-x"), "No number on line 4."},
        BadCase{"AboveIntRange", withLine(BRACKETS, 1, "2147483648"),
                "Number out of range on line 2."},
        BadCase{"BelowIntRange", withLine(BRACKETS, 3, "-2147483649"),
                "Number out of range on line 4."},
        BadCase{"AboveLongRange", withLine(BRACKETS, 0, "99999999999999999999999"),
                "Number out of range on line 1."},
        BadCase{"NegativeFrameCount", withLine(BRACKETS, 0, "-1"), "Negative frame count (-1)."},
        BadCase{"OneFrameTooMany", "10001\n0\n0\n1\nwhite\n", "Too many frames (10001 / 10000)."},
        BadCase{"HugeFrameCount", "2000000000\n0\n0\n1\nwhite\n",
                "Too many frames (2000000000 / 10000)."},
        BadCase{"NegativeWidth", "1\n-3\n0\n1\nwhite\n", "Negative frame width (-3)."}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// A folder is tried as well as a missing name because on Linux a folder can be opened for reading
// and fail just when it is read; both must give the same message and store nothing.
TEST_F(SpriteFileTest, MissingFileOrFolderFailsToOpen) {
    tw_test::ScratchDir dir;
    for (const std::string& path : {std::string("no-such-spr.txt"), dir.path()}) {
        testing::internal::CaptureStdout();
        const int result = ResourceManager::getInstance().loadSprite(path, "sprite");
        std::fflush(stdout);
        EXPECT_EQ(result, -1) << path;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), ERROR + "Unable to open file.\n") << path;
    }
    EXPECT_EQ(ResourceManager::getInstance().getSpriteCount(), 0);
}

}  // namespace
