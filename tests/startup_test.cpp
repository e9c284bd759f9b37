// Every way the real program can fail to start, or start with something missing: what
// it says on standard output, its exit status, and that it neither hangs nor crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Program.h"
#include "XServer.h"

namespace {

using tw_test::Program;
using tw_test::XServer;

const char* const NO_WINDOW = "ERROR in DisplayManager.startUp(): cannot open the X display.\n";
const char* const NO_FONT = "ERROR in DisplayManager.startUp(): openFromFile() failed.\n";
const char* const NO_ASSETS = "Error loading resources.\n";
// The loader's refusal: its cause, then the file and where in it.
std::string spriteRefused(const std::string& cause, const std::string& file,
                          const std::string& where) {
    return "\tERROR\t: ResourceManager.loadSprite() - " + cause + "\n\t\t  (file \"" + file + "\"" +
           where + ")\n" + NO_ASSETS;
}

std::string spriteNotOpened(const std::string& file) {
    return spriteRefused("Unable to open file.", file, ": No such file or directory");
}

// A WAV header whose data chunk comes before its format: SFML's reader divided by the
// sample size it had not read yet.
const std::string DATA_BEFORE_FORMAT = std::string("RIFF\x24\0\0\0WAVEdata\0\0\0\0fmt ", 24) +
                                       std::string(
                                           "\x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0"
                                           "\x02\0\x10\0",
                                           20);

std::string audioRefused(const std::string& cause) {
    return "ERROR in AudioFile.open(): " + cause + ".\n" + NO_ASSETS;
}

// A file of 2 GB that takes no room: SFML's readers took up to a minute over one.
void writeHugeSparseFile(const std::string& path) {
    std::filesystem::remove(path);
    std::ofstream(path).close();
    std::filesystem::resize_file(path, 2ull << 30);
}

// A folder in a sound file's place: SFML's FLAC probe read it for ever.
void putFolder(Program& program, const std::string& relative_path) {
    program.removeAsset(relative_path);
    std::filesystem::create_directory(program.directory() + "/" + relative_path);
}

struct StartCase {
    const char* name;
    std::function<void(Program&)> prepare;
    std::string output;
    // The program's status when it gives up at once; 0 for a program that comes up,
    // plays, and is then ended by closing its window.
    int status;
    XServer::Reset reset = XServer::Reset::Never;
    friend std::ostream& operator<<(std::ostream& os, const StartCase& c) { return os << c.name; }
};

class StartTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartTest, SaysWhyAndEndsWithItsStatus) {
    const StartCase& c = GetParam();
    Program program(c.reset);
    c.prepare(program);
    program.start();
    if (c.status == 0) {
        ASSERT_TRUE(program.waitForWindow()) << program.output();
        program.closeWindow();
    }
    // Generous: a sanitizer build on a busy machine starts slowly, and a hang shows as -1000.
    EXPECT_EQ(program.waitForExit(60000), c.status);
    EXPECT_EQ(program.output(), c.output);
    if (c.output.find(NO_ASSETS) != std::string::npos) {
        const std::string log = program.log();
        EXPECT_EQ(log.substr(log.size() - std::string(NO_ASSETS).size()), NO_ASSETS) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartTest,
    testing::Values(
        StartCase{"no_display_server", [](Program& p) { p.setEnvironment("DISPLAY", ":987"); },
                  NO_WINDOW, -1},
        StartCase{"no_display_set", [](Program& p) { p.setEnvironment("DISPLAY", ""); }, NO_WINDOW,
                  -1},
        StartCase{"server_resets_when_its_last_client_leaves", [](Program&) {}, "", 0,
                  XServer::Reset::WhenLastClientLeaves},
        StartCase{"no_font", [](Program& p) { p.removeAsset("tw-font.ttf"); },
                  std::string("ERROR in FontFile.load(): cannot open tw-font.ttf.\n") + NO_FONT,
                  -1},
        StartCase{
            "font_not_a_font", [](Program& p) { p.writeAsset("tw-font.ttf", "not a font\n"); },
            std::string("ERROR in FontFile.load(): tw-font.ttf is not a font.\n") + NO_FONT, -1},
        StartCase{"first_sprite_missing",
                  [](Program& p) { p.removeAsset("sprites/red-goober-spr.txt"); },
                  spriteNotOpened("sprites/red-goober-spr.txt"), -1},
        StartCase{"sprite_shown_by_no_object_missing",
                  [](Program& p) { p.removeAsset("sprites/insert-coin-spr.txt"); },
                  spriteNotOpened("sprites/insert-coin-spr.txt"), -1},
        StartCase{
            "sprite_with_an_undefined_colour",
            [](Program& p) { p.writeAsset("sprites/star-spr.txt", "1\n1\n1\n1\nYellow\n*\n"); },
            spriteRefused("Undefined color passed.", "sprites/star-spr.txt", ", line 5"), -1},
        StartCase{
            "sprite_cut_short",
            [](Program& p) { p.writeAsset("sprites/planet-spr.txt", "3\n2\n1\n1\nred\nab\n"); },
            spriteRefused("Invalid frame string width (0 / 2).", "sprites/planet-spr.txt",
                          ", line 7"),
            -1},
        StartCase{"sound_missing", [](Program& p) { p.removeAsset("sounds/crate-stack.wav"); },
                  audioRefused("cannot open sounds/crate-stack.wav"), -1},
        StartCase{"sound_not_audio",
                  [](Program& p) { p.writeAsset("sounds/crate-drop.wav", "not a sound\n"); },
                  audioRefused("sounds/crate-drop.wav is not a sound file"), -1},
        StartCase{"sound_header_damaged",
                  [](Program& p) { p.writeAsset("sounds/crate-explode.wav", DATA_BEFORE_FORMAT); },
                  audioRefused("sounds/crate-explode.wav has its WAV data before its format"), -1},
        StartCase{"sound_a_folder", [](Program& p) { putFolder(p, "sounds/crate-drop.wav"); },
                  audioRefused("sounds/crate-drop.wav is a folder, not a sound file"), -1},
        StartCase{
            "sound_huge",
            [](Program& p) { writeHugeSparseFile(p.directory() + "/sounds/crate-stack.wav"); },
            audioRefused("sounds/crate-stack.wav is larger than 64 MB, more than a sound "
                         "of the game holds"),
            -1},
        StartCase{"music_missing", [](Program& p) { p.removeAsset("sounds/prize-music.wav"); },
                  audioRefused("cannot open sounds/prize-music.wav"), -1},
        StartCase{"music_header_damaged",
                  [](Program& p) { p.writeAsset("sounds/menu-music.wav", DATA_BEFORE_FORMAT); },
                  audioRefused("sounds/menu-music.wav has its WAV data before its format"), -1},
        StartCase{"music_a_folder", [](Program& p) { putFolder(p, "sounds/menu-music.wav"); },
                  audioRefused("sounds/menu-music.wav is a folder, not a sound file"), -1},
        StartCase{"music_huge",
                  [](Program& p) { writeHugeSparseFile(p.directory() + "/sounds/game-music.wav"); },
                  audioRefused("sounds/game-music.wav is larger than 64 MB, more than a sound "
                               "of the game holds"),
                  -1},
        // As root, permissions do not stop a write; a folder in the log's place does.
        StartCase{
            "log_cannot_be_written",
            [](Program& p) { std::filesystem::create_directory(p.directory() + "/tallowick.log"); },
            "WARNING: cannot write tallowick.log; the game runs without a log.\n", 0},
        // A link planted in the log's place, as in a folder someone else can write to.
        StartCase{"log_a_link_to_another_file",
                  [](Program& p) {
                      p.writeAsset("someone-elses-file", "kept\n");
                      std::filesystem::create_symlink("someone-elses-file",
                                                      p.directory() + "/tallowick.log");
                  },
                  "WARNING: cannot write tallowick.log; the game runs without a log.\n", 0},
        StartCase{"no_sound_device",
                  [](Program& p) { p.setEnvironment("ALSOFT_DRIVERS", "no-such-backend"); },
                  "WARNING: no sound device; the game runs silent.\n", 0}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}  // namespace
