#include "CommandLine.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const USAGE =
    "Usage: tallowick [--directory DIR] [--settings FILE]\n"
    "                 [--terminal | [--fullscreen] [--window WIDTHxHEIGHT]]\n"
    "                 [--record FILE | --play FILE [--fast] [--headless]]\n";

const char* const HELP =
    "Stack the swinging crates as high as you can.\n"
    "\n"
    "  --record FILE    play as usual and write every key and mouse event to the\n"
    "                   demo FILE\n"
    "  --play FILE      play the demo FILE back instead of the keyboard, then print\n"
    "                   each game's points and prize; Escape stops it\n"
    "  --fast           with --play: no pause between frames\n"
    "  --headless       with --play: no window, no X display needed\n"
    "  --terminal       play in this terminal instead of a window, no X display\n"
    "                   needed; the terminal must be at least 80 x 24\n"
    "  --fullscreen     start fullscreen\n"
    "  --window WIDTHxHEIGHT\n"
    "                   a window of that many pixels instead of 1024x768\n"
    "  --directory DIR  read the game's data from DIR and write its log there,\n"
    "                   instead of the working directory\n"
    "  --settings FILE  read the settings from FILE, and keep them there, instead of\n"
    "                   ~/.config/tallowick/settings\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Keys: Space starts a game, drops the crate and moves on; C opens the credits;\n"
    "O opens the settings; P pauses a game; M mutes; Escape quits;\n"
    "F11 or Alt+Enter switches between fullscreen and the window. The settings may\n"
    "bind other keys to each.\n";

// getopt_long's codes for the long options, clear of every character it could return.
constexpr int RECORD = 1;
constexpr int PLAY = 2;
constexpr int FAST = 3;
constexpr int HEADLESS = 4;
constexpr int DIRECTORY = 5;
constexpr int HELP_OPTION = 6;
constexpr int VERSION = 7;
constexpr int TERMINAL = 8;
constexpr int FULLSCREEN = 9;
constexpr int WINDOW = 10;
constexpr int SETTINGS = 11;

// Window sides in pixels: from a grid of 2 x 5 pixel cells to what the GL can draw.
constexpr long MIN_WIDTH = 160;
constexpr long MIN_HEIGHT = 120;
constexpr long MAX_SIDE = 16384;

const option OPTIONS[] = {
    {"record", required_argument, nullptr, RECORD},
    {"play", required_argument, nullptr, PLAY},
    {"fast", no_argument, nullptr, FAST},
    {"headless", no_argument, nullptr, HEADLESS},
    {"terminal", no_argument, nullptr, TERMINAL},
    {"directory", required_argument, nullptr, DIRECTORY},
    {"fullscreen", no_argument, nullptr, FULLSCREEN},
    {"window", required_argument, nullptr, WINDOW},
    {"settings", required_argument, nullptr, SETTINGS},
    {"help", no_argument, nullptr, HELP_OPTION},
    {"version", no_argument, nullptr, VERSION},
    {nullptr, 0, nullptr, 0},
};

CommandLine::Outcome usageError(const char* cause) {
    if (cause != nullptr) {
        std::fprintf(stderr, "tallowick: %s\n", cause);
    }
    std::fputs(USAGE, stderr);
    std::fputs("Try 'tallowick --help' for more information.\n", stderr);
    return CommandLine::Outcome::USAGE_ERROR;
}

// WIDTHxHEIGHT, two whole numbers of pixels within the limits; false for anything else.
bool readWindowSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    if (*text < '0' || *text > '9') {
        return false;
    }
    const long w = std::strtol(text, &end, 10);
    if (*end != 'x' || end[1] < '0' || end[1] > '9') {
        return false;
    }
    const long h = std::strtol(end + 1, &end, 10);
    if (*end != '\0' || w < MIN_WIDTH || h < MIN_HEIGHT || w > MAX_SIDE || h > MAX_SIDE) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

CommandLine::Outcome CommandLine::parse(int argc, char* argv[]) {
    optind = 1;
    int choice;
    // getopt_long names a wrong option on standard error itself; the '+' stops it at the
    // first word that is no option instead of looking past it.
    while ((choice = getopt_long(argc, argv, "+", OPTIONS, nullptr)) != -1) {
        switch (choice) {
            case RECORD:
            case PLAY:
            case DIRECTORY:
            case SETTINGS:
                if (*optarg == '\0') {
                    return usageError("an empty name is no file or directory");
                }
                (choice == RECORD     ? record_file
                 : choice == PLAY     ? play_file
                 : choice == SETTINGS ? settings_file
                                      : directory) = optarg;
                break;
            case FAST:
                fast = true;
                break;
            case HEADLESS:
                headless = true;
                break;
            case TERMINAL:
                terminal = true;
                break;
            case FULLSCREEN:
                fullscreen = true;
                break;
            case WINDOW:
                if (!readWindowSize(optarg, window_width, window_height)) {
                    return usageError(
                        "--window takes WIDTHxHEIGHT in pixels, from 160x120 to 16384x16384");
                }
                break;
            case HELP_OPTION:
                std::fputs(USAGE, stdout);
                std::fputs(HELP, stdout);
                return Outcome::DONE;
            case VERSION:
                std::printf("tallowick %s\n", TALLOWICK_VERSION);
                return Outcome::DONE;
            default:
                return usageError(nullptr);
        }
    }
    if (optind < argc) {
        return usageError("no arguments are taken besides the options");
    }
    if (!record_file.empty() && !play_file.empty()) {
        return usageError("--record and --play do not go together");
    }
    if ((fast || headless) && play_file.empty()) {
        return usageError("--fast and --headless need --play");
    }
    if (terminal && headless) {
        return usageError("--terminal and --headless do not go together");
    }
    if (terminal && (fullscreen || window_width > 0)) {
        return usageError("--terminal opens no window for --fullscreen or --window");
    }
    if (headless && (fullscreen || window_width > 0)) {
        return usageError("--headless opens no window for --fullscreen or --window");
    }
    return Outcome::RUN;
}
