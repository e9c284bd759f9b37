#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdlib>
#include <string>

#include "Program.h"

namespace {

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
    }

    static std::string lastLine(const std::string& text) {
        std::string trimmed = text;
        while (!trimmed.empty() && trimmed.back() == '\n') {
            trimmed.pop_back();
        }
        const size_t start = trimmed.rfind('\n');
        return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
    }

    tw_test::Program program;
};

TEST_F(ProgramTest, EscapeOnTheStartScreenEndsTheProgramWithStatusZero) {
    program.start();
    ASSERT_TRUE(program.waitForWindow());
    program.tap("a");
    program.tap("Return");
    EXPECT_TRUE(program.isRunning()) << "keys other than Space, C and Escape change nothing";
    program.tap("Escape");
    EXPECT_EQ(program.waitForExit(5000), 0);
}

TEST_F(ProgramTest, NoDisplayIsAClearErrorAndStatusMinusOne) {
    program.setEnvironment("DISPLAY", ":98");
    program.start();
    EXPECT_EQ(program.waitForExit(10000), -1);
    EXPECT_NE(program.output().find("ERROR in DisplayManager.startUp()"), std::string::npos)
        << program.output();
}

struct MissingCase {
    const char* name;
    const char* file;
    friend std::ostream& operator<<(std::ostream& os, const MissingCase& c) { return os << c.name; }
};

class MissingAssetTest : public ProgramTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingAssetTest, EndsTheRunWithTheErrorLineAndStatusMinusOne) {
    program.removeAsset(GetParam().file);
    program.start();
    EXPECT_EQ(program.waitForExit(10000), -1);
    EXPECT_NE(lastLine(program.log()).find("] Error loading resources."), std::string::npos) << program.log();
}

INSTANTIATE_TEST_SUITE_P(Assets, MissingAssetTest,
                         testing::Values(MissingCase{"first_sprite", "sprites/red-goober-spr.txt"},
                                         MissingCase{"star", "sprites/star-spr.txt"},
                                         MissingCase{"shown_by_no_object", "sprites/insert-coin-spr.txt"},
                                         MissingCase{"a_sound", "sounds/crate-stack.wav"},
                                         MissingCase{"last_music", "sounds/prize-music.wav"}),
                         [](const testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

}  // namespace
