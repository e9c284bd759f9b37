#include "CommandLine.h"

#include <getopt.h>

#include <cstdio>

namespace {

const char* const USAGE =
    "Usage: tallowick [--directory DIR] [--terminal]\n"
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
    "  --directory DIR  read the game's data from DIR and write its log there,\n"
    "                   instead of the working directory\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Keys: Space starts a game, drops the crate and moves on; C opens the credits;\n"
    "Escape quits.\n";

// getopt_long's codes for the long options, clear of every character it could return.
constexpr int RECORD = 1;
constexpr int PLAY = 2;
constexpr int FAST = 3;
constexpr int HEADLESS = 4;
constexpr int DIRECTORY = 5;
constexpr int HELP_OPTION = 6;
constexpr int VERSION = 7;
constexpr int TERMINAL = 8;

const option OPTIONS[] = {
    {"record", required_argument, nullptr, RECORD},
    {"play", required_argument, nullptr, PLAY},
    {"fast", no_argument, nullptr, FAST},
    {"headless", no_argument, nullptr, HEADLESS},
    {"terminal", no_argument, nullptr, TERMINAL},
    {"directory", required_argument, nullptr, DIRECTORY},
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
                if (*optarg == '\0') {
                    return usageError("an empty name is no file or directory");
                }
                (choice == RECORD ? record_file : choice == PLAY ? play_file : directory) = optarg;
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
    return Outcome::RUN;
}
