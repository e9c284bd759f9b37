#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <filesystem>
#include <string>

#include "FontFile.h"
#include "TestSupport.h"

namespace {

struct Refusal {
    const char* name;
    // Makes the file in the folder and gives its path.
    std::string (*make)(const tw_test::ScratchDir&);
    const char* cause;  // FILE stands for the file's path
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class FontFileRefusal : public testing::TestWithParam<Refusal> {};

// A refused font is named with the cause, before SFML or a window sees it.
TEST_P(FontFileRefusal, NamesTheFileAndTheCause) {
    const Refusal& refusal = GetParam();
    tw_test::ScratchDir dir;
    const std::string path = refusal.make(dir);
    sf::Font font;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tw::FontFile::load(font, path, 25));
    std::string cause = refusal.cause;
    cause.replace(cause.find("FILE"), 4, path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR in FontFile.load(): " + cause + ".\n");
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontFileRefusal,
    testing::Values(
        Refusal{"missing", [](const tw_test::ScratchDir& dir) { return dir.path() + "/none.ttf"; },
                "cannot open FILE"},
        Refusal{"folder",
                [](const tw_test::ScratchDir& dir) {
                    std::filesystem::create_directory(dir.path() + "/font.ttf");
                    return dir.path() + "/font.ttf";
                },
                "FILE is not a regular file"},
        Refusal{
            "text",
            [](const tw_test::ScratchDir& dir) { return dir.write("font.ttf", "not a font\n"); },
            "FILE is not a font"},
        // Once took the program's memory: glyphs of millions of pixels.
        Refusal{"huge_glyphs",
                [](const tw_test::ScratchDir& dir) {
                    return dir.write(
                        "font.ttf",
                        tw_test::readFile(TW_SOURCE_DIR
                                          "/fuzz/regressions/font/"
                                          "oom-557f77d3128e7e68e1f062363d1be1bfcaef5ed2"));
                },
                "FILE has a glyph larger than 4 character sizes"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
