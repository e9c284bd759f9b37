/*
 * Checks the loader of sprite text files, ResourceManager::loadSprite, through real files written
 * to a scratch folder. Each test builds a file's text, often by altering one line of a known good
 * sprite, loads it while capturing standard output, and then looks at the stored Sprite or at the
 * exact error printed. Tables cover line ends, number lines, files that load and files that are
 * refused, in the plain format and in the one that begins "tallowick-sprite 2". The resource
 * manager is a single shared object, so the fixture empties it after each test to keep the sprite
 * counts exact.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <optional>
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
    // The header order is frame count, width, height, slowdown, colour; then come the rows, frame
    // by frame. Two frames of height 2 give four rows, nine lines in all.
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
    // Kept because error messages quote the path, so a test needs it to build the expected text.
    std::string path;
};

// Writes the file before the capture begins, so only the loader's own output lands in printed. A
// successful load is expected to print nothing.
Load loadText(const tw_test::ScratchDir& dir, const std::string& contents) {
    const std::string path = dir.write("sprite-spr.txt", contents);
    testing::internal::CaptureStdout();
    const int result = ResourceManager::getInstance().loadSprite(path, "sprite");
    // Pushes text still waiting in the stdio buffer into the capture before it is read.
    std::fflush(stdout);
    return {result, testing::internal::GetCapturedStdout(), path};
}

// The characters are the frame's rows joined with no separator, so the 3 x 2 frame with rows "[o]"
// and "[ ]" reads "[o][ ]". The frame's own size must agree with the sprite's.
void expectFrame(const Sprite& sprite, int index, const std::string& characters) {
    const tw::Frame frame = sprite.getFrame(index);
    EXPECT_EQ(frame.getWidth(), sprite.getWidth()) << "frame " << index;
    EXPECT_EQ(frame.getHeight(), sprite.getHeight()) << "frame " << index;
    EXPECT_EQ(frame.getCharacters(), characters) << "frame " << index;
}

// Every case reads into the resource manager's table, which it leaves empty.
class SpriteFileTest : public testing::Test {
protected:
    void TearDown() override { ResourceManager::getInstance().shutDown(); }
};

// The parameter is the line end itself, so both kinds of file must give the same sprite.
class BracketSpriteTest : public SpriteFileTest, public testing::WithParamInterface<const char*> {};

TEST_P(BracketSpriteTest, LoadsEveryField) {
    tw_test::ScratchDir dir;
    const std::string text = bracketSprite(GetParam());
    const Load load = loadText(dir, text);

    ASSERT_EQ(load.result, 0);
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
    // An index just past the last frame yields an empty frame of width 0 rather than a failure.
    EXPECT_EQ(sprite->getFrame(2).getCharacters(), "");
    EXPECT_EQ(sprite->getFrame(2).getWidth(), 0);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, BracketSpriteTest, testing::Values("\n", "\r\n"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // A line end cannot be part of a test name, so it is mapped to a
                             // word. A third line end would need its own branch here, or two tests
                             // would share the name CrLf.
                             return std::string(info.param) == "\n" ? "Lf" : "CrLf";
                         });

TEST_F(SpriteFileTest, FinalLineMayLackItsLineFeed) {
    tw_test::ScratchDir dir;
    std::string text = bracketSprite("\n");
    // Leaves the last row ended by the end of the file; it must count as a full row.
    text.pop_back();
    ASSERT_EQ(loadText(dir, text).result, 0);
    expectFrame(*ResourceManager::getInstance().getSprite("sprite"), 1, "[-][ ]");
}

TEST_F(SpriteFileTest, ColourWordsMapInOrder) {
    // The position of each word is the numeric value of its Color, which the cast below relies on;
    // reordering either one breaks the match.
    const char* const words[] = {"black", "red",     "green", "yellow",
                                 "blue",  "magenta", "cyan",  "white"};
    tw_test::ScratchDir dir;
    for (int value = 0; value < 8; value++) {
        // A frame count of 0 lets the file stop after the colour line, as no rows are needed.
        const std::string path = dir.write(std::string(words[value]) + "-spr.txt",
                                           std::string("0\n1\n1\n1\n") + words[value] + "\n");
        ASSERT_EQ(ResourceManager::getInstance().loadSprite(path, words[value]), 0) << words[value];
        EXPECT_EQ(ResourceManager::getInstance().getSprite(words[value])->getColor(),
                  static_cast<Color>(value))
            << words[value];
    }
}

struct NumberCase {
    const char* line;
    int value;
};

// googletest finds this by its parameter type and uses it to describe a case. The quotes make
// leading blanks visible, and a tab is shown as \t.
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

// Leading blanks and a sign are accepted, and reading stops at the first character that is not a
// digit: "4 frames" gives 4. Leading zeros do not mean octal, as "007x" gives 7. Both ends of the
// int range are still valid; the first values beyond them are among the refused files.
INSTANTIATE_TEST_SUITE_P(Lines, NumberLineTest,
                         testing::Values(NumberCase{"4", 4}, NumberCase{"4 frames", 4},
                                         NumberCase{" \t 12", 12}, NumberCase{"+7", 7},
                                         NumberCase{"-3", -3}, NumberCase{"007x", 7},
                                         NumberCase{"-0", 0}, NumberCase{"2147483647", INT_MAX},
                                         NumberCase{"-2147483648", INT_MIN}));

// `text` with the line at `index` (from 0) replaced by `line`.
std::string withLine(std::string text, int index, const std::string& line) {
    // Steps past `index` line feeds to reach the start of the line. The text must have that many:
    // a failed find returns npos, and adding 1 wraps start round to 0.
    size_t start = 0;
    for (int i = 0; i < index; i++) {
        start = text.find('\n', start) + 1;
    }
    // The line feed stays, but a carriage return belongs to the replaced part. With BRACKETS and
    // index 1, start is 2 and only the "3" is exchanged.
    return text.replace(start, text.find('\n', start) - start, line);
}

const std::string BRACKETS = bracketSprite("\n");

// The bracket sprite in the second format: dots transparent, each frame's rows followed
// by its colour rows.
const std::string COLORED =
    "tallowick-sprite 2\n2\n3\n2\n4\nyellow\ntransparent .\ncolors yes\n"
    "[o]\n[.]\nrgb\nr.r\n[-]\n. .\nwww\n.g.\n";

// Files that load, and what they yield.
struct GoodCase {
    const char* name;
    std::string text;
    int frame_count;
    int width;
    int height;
    // The last frame's rows joined together. Checking the last one shows that the loader consumed
    // the right number of lines for the frames before it.
    const char* last_frame;
    // The second format's.
    std::optional<char> transparent = std::nullopt;
    // Stays empty when the file has no colour rows, or has them with width 0.
    const char* last_colors = "";
};

void PrintTo(const GoodCase& good, std::ostream* os) {
    *os << good.name;
}

class GoodSpriteTest : public SpriteFileTest, public testing::WithParamInterface<GoodCase> {};

// Requires silence as well as success, so a stray warning on a good file fails the case.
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
    EXPECT_EQ(sprite->getTransparent(), good.transparent);
    // With no frames the last index would be -1, so there is nothing to compare.
    if (good.frame_count > 0) {
        expectFrame(*sprite, good.frame_count - 1, good.last_frame);
        EXPECT_EQ(sprite->getFrame(good.frame_count - 1).getColors(), good.last_colors);
    }
}

// Lines past the last needed row are ignored, so "not a row" does no harm after a frame count or
// height of 0, and a negative height also asks for no rows. Rows past the end of the file read as
// empty, which suits a width of 0 and no other. Just one carriage return is taken off a line:
// "\r\r" leaves "\r", a valid row of width 1. The frame limit itself, 10000, is allowed.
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
                 tw::MAX_SPRITE_FRAMES, 0, 2000000000, ""},
        GoodCase{"TransparentAndColors", COLORED, 2, 3, 2, "[-]. .", '.', "www.g."},
        GoodCase{"TransparentAndColorsCrLf",
                 "tallowick-sprite 2\r\n2\r\n3\r\n2\r\n4\r\nyellow\r\ntransparent .\r\n"
                 "colors yes\r\n[o]\r\n[.]\r\nrgb\r\nr.r\r\n[-]\r\n. .\r\nwww\r\n.g.\r\n",
                 2, 3, 2, "[-]. .", '.', "www.g."},
        GoodCase{"SpaceTransparent", withLine(COLORED, 6, "transparent  "), 2, 3, 2, "[-]. .", ' ',
                 "www.g."},
        GoodCase{"NothingTransparent", withLine(COLORED, 6, "transparent none"), 2, 3, 2, "[-]. .",
                 std::nullopt, "www.g."},
        GoodCase{"OneColor",
                 "tallowick-sprite 2\n2\n3\n2\n4\nyellow\ntransparent #\ncolors no\n"
                 "[o]\n[#]\n[-]\n# #\n",
                 2, 3, 2, "[-]# #", '#'},
        GoodCase{"ColorRowsOfWidthZero",
                 "tallowick-sprite 2\n1\n0\n2\n1\nred\ntransparent none\ncolors yes\n", 1, 0, 2,
                 ""}),
    [](const testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// Files that fail, with the exact message printed.
struct BadCase {
    const char* name;
    // Counted from 1, so it is one more than the index given to withLine. For a file that ends too
    // early it is the first line that could not be read.
    int line;  // the line the refusal names
    std::string text;
    const char* message;
};

void PrintTo(const BadCase& bad, std::ostream* os) {
    *os << bad.name;
}

// The common start of the loader's errors. What follows the message differs: a line number for bad
// contents, the system's reason when the file cannot be opened.
const std::string ERROR = "\tERROR\t: ResourceManager.loadSprite() - ";

class BadSpriteTest : public SpriteFileTest, public testing::WithParamInterface<BadCase> {};

// Loads a good sprite first, then the bad file under another label. The count must still be 1
// afterwards, which shows that a refusal neither stores a partial sprite nor drops those already
// loaded.
TEST_P(BadSpriteTest, FailsWithItsMessageAndStoresNothing) {
    const BadCase& bad = GetParam();
    tw_test::ScratchDir dir;
    ResourceManager& resources = ResourceManager::getInstance();
    ASSERT_EQ(resources.loadSprite(dir.write("good-spr.txt", bracketSprite("\n")), "good"), 0);

    const Load load = loadText(dir, bad.text);

    EXPECT_EQ(load.result, -1);
    EXPECT_EQ(load.printed, ERROR + bad.message + "\n\t\t  (file \"" + load.path + "\", line " +
                                std::to_string(bad.line) + ")\n");
    EXPECT_EQ(resources.getSpriteCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSpriteTest,
    testing::Values(
        BadCase{"RowOneByteShort", 7, withLine(BRACKETS, 6, "[ "),
                "Invalid frame string width (2 / 3)."},
        BadCase{"RowOneByteShortCrLf", 6, withLine(bracketSprite("\r\n"), 5, "[o\r"),
                "Invalid frame string width (2 / 3)."},
        BadCase{"TrailingSpaceRemoved", 6, "1\n3\n2\n1\ncyan\n/\\\n  |\n",
                "Invalid frame string width (2 / 3)."},
        BadCase{"RowTooLong", 9, withLine(BRACKETS, 8, "[  ]"),
                "Invalid frame string width (4 / 3)."},
        BadCase{"SecondCarriageReturnKept", 6, withLine(BRACKETS, 5, "[o]\r\r"),
                "Invalid frame string width (4 / 3)."},
        BadCase{"FewerRowsThanNeeded", 9, BRACKETS.substr(0, BRACKETS.size() - 4),
                "Invalid frame string width (0 / 3)."},
        BadCase{"CapitalisedColour", 5, withLine(BRACKETS, 4, "Yellow"), "Undefined color passed."},
        BadCase{"UpperCaseColour", 5, withLine(BRACKETS, 4, "YELLOW"), "Undefined color passed."},
        BadCase{"ColourWithTrailingSpace", 5, withLine(BRACKETS, 4, "yellow "),
                "Undefined color passed."},
        BadCase{"EmptyColourLine", 5, withLine(BRACKETS, 4, ""), "Undefined color passed."},
        BadCase{"EmptyFile", 1, "", "File ends within the header (line 1)."},
        BadCase{"EndsAfterWidth", 3, "2\n3\n", "File ends within the header (line 3)."},
        BadCase{"EndsBeforeColour", 5, "2\n3\n2\n4\n", "File ends within the header (line 5)."},
        BadCase{"WordForNumber", 1, withLine(BRACKETS, 0, "two"), "No number on line 1."},
        BadCase{"EmptyNumberLine", 2, withLine(BRACKETS, 1, ""), "No number on line 2."},
        BadCase{"BlankNumberLine", 3, withLine(BRACKETS, 2, "   "), "No number on line 3."},
        BadCase{"SignWithoutDigits", 4, withLine(BRACKETS, 3, "-x"), "No number on line 4."},
        BadCase{"AboveIntRange", 2, withLine(BRACKETS, 1, "2147483648"),
                "Number out of range on line 2."},
        BadCase{"BelowIntRange", 4, withLine(BRACKETS, 3, "-2147483649"),
                "Number out of range on line 4."},
        BadCase{"AboveLongRange", 1, withLine(BRACKETS, 0, "99999999999999999999999"),
                "Number out of range on line 1."},
        BadCase{"NegativeFrameCount", 1, withLine(BRACKETS, 0, "-1"), "Negative frame count (-1)."},
        BadCase{"OneFrameTooMany", 1, "10001\n0\n0\n1\nwhite\n",
                "Too many frames (10001 / 10000)."},
        BadCase{"HugeFrameCount", 1, "2000000000\n0\n0\n1\nwhite\n",
                "Too many frames (2000000000 / 10000)."},
        BadCase{"NegativeWidth", 2, "1\n-3\n0\n1\nwhite\n", "Negative frame width (-3)."},
        BadCase{"OtherVersion", 1, "tallowick-sprite 3\n1\n1\n1\n1\nred\n",
                "Unknown sprite file version (\"tallowick-sprite 3\")."},
        BadCase{"VersionWithoutFrameCount", 2, "tallowick-sprite 2\nred\n", "No number on line 2."},
        BadCase{"VersionNegativeWidth", 3, "tallowick-sprite 2\n1\n-1\n1\n1\nred\n",
                "Negative frame width (-1)."},
        BadCase{"VersionEndsBeforeTransparent", 7, "tallowick-sprite 2\n1\n1\n1\n1\nred\n",
                "File ends within the header (line 7)."},
        BadCase{"TransparentTwoCharacters", 7, withLine(COLORED, 6, "transparent .."),
                "Expected \"transparent\" and one character, or \"transparent none\"."},
        BadCase{"TransparentNothing", 7, withLine(COLORED, 6, "transparent"),
                "Expected \"transparent\" and one character, or \"transparent none\"."},
        BadCase{"ColorsMaybe", 8, withLine(COLORED, 7, "colors maybe"),
                "Expected \"colors yes\" or \"colors no\"."},
        BadCase{"ColorRowShort", 11, withLine(COLORED, 10, "rr"),
                "Invalid color row width (2 / 3)."},
        BadCase{"ColorRowsMissing", 15, COLORED.substr(0, COLORED.size() - 8),
                "Invalid color row width (0 / 3)."},
        BadCase{"UpperCaseColorLetter", 12, withLine(COLORED, 11, "R.."),
                "Undefined color letter 'R' in column 1."},
        BadCase{"SpaceForAColorLetter", 15, withLine(COLORED, 14, ". g"),
                "Undefined color letter byte 32 in column 2."}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteFileTest, MissingFileOrFolderFailsToOpen) {
    tw_test::ScratchDir dir;
    // Linux lets a folder be opened for reading and refuses only the read itself, so a loader that
    // checked just the opening would miss the second path.
    for (const std::string& path : {std::string("no-such-spr.txt"), dir.path()}) {
        // Captured here rather than through loadText, which would first write the file. Each path
        // gets its own capture, so their messages cannot mix.
        testing::internal::CaptureStdout();
        const int result = ResourceManager::getInstance().loadSprite(path, "sprite");
        std::fflush(stdout);
        EXPECT_EQ(result, -1) << path;
        // The system's own wording for the error, which the message carries where a refused line
        // would give its number.
        const std::string cause =
            path == dir.path() ? "Is a directory" : "No such file or directory";
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  ERROR + "Unable to open file.\n\t\t  (file \"" + path + "\": " + cause + ")\n")
            << path;
    }
    // Neither failed attempt may leave an entry under the label.
    EXPECT_EQ(ResourceManager::getInstance().getSpriteCount(), 0);
}

}  // namespace
