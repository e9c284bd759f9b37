/*
 * Turns a command line into the settings of one run. parse() joins the standard options with those
 * from addFileOption(), which must be called before it, stores each value as getopt_long yields
 * it, and checks combinations only after the last option, so their order does not matter. Faults
 * go through usageError(), which prints to standard error; help goes to standard output. An empty
 * string or a zero width means that the option was not given.
 */
#include "GameOptions.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace tw {

namespace {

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
// A game's own options count on from here.
constexpr int FILE_OPTION = 100;

// Window sides in pixels: from a grid of 2 x 5 pixel cells to what the GL can draw.
constexpr long MIN_WIDTH = 160;
constexpr long MIN_HEIGHT = 120;
constexpr long MAX_SIDE = 16384;

// getopt_long also takes an unambiguous beginning of a name, e.g. --rec for --record, so a new
// entry can make a shortened form ambiguous.
const option OPTIONS[] = {
    {"record", required_argument, nullptr, RECORD},
    {"play", required_argument, nullptr, PLAY},
    {"fast", no_argument, nullptr, FAST},
    {"headless", no_argument, nullptr, HEADLESS},
    {"terminal", no_argument, nullptr, TERMINAL},
    {"directory", required_argument, nullptr, DIRECTORY},
    {"fullscreen", no_argument, nullptr, FULLSCREEN},
    {"window", required_argument, nullptr, WINDOW},
    {"help", no_argument, nullptr, HELP_OPTION},
    {"version", no_argument, nullptr, VERSION},
    {nullptr, 0, nullptr, 0},
};

// WIDTHxHEIGHT, two whole numbers of pixels within the limits; false for anything else.
bool readWindowSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    // strtol would skip leading blanks and accept a sign, so the first character must be a digit.
    if (*text < '0' || *text > '9') {
        return false;
    }
    const long w = std::strtol(text, &end, 10);
    // For "800x600" w is 800 and end points at "x600". end[1] is read only once *end is known to
    // be 'x', so never past the terminator.
    if (*end != 'x' || end[1] < '0' || end[1] > '9') {
        return false;
    }
    const long h = std::strtol(end + 1, &end, 10);
    // Text after the height is refused, and the limits themselves are allowed. A number too large
    // for long comes back from strtol as LONG_MAX and fails the MAX_SIDE test.
    if (*end != '\0' || w < MIN_WIDTH || h < MIN_HEIGHT || w > MAX_SIDE || h > MAX_SIDE) {
        return false;
    }
    // Written only on success, so a refused size leaves the caller's values alone.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// Initialized from a literal at compile time, so a game's static help text can be built from it.
const char* const GameOptions::PLAYING_HELP =
    "  --fast           with --play: no pause between frames\n"
    "  --headless       with --play: no window, no X display needed\n"
    "  --terminal       play in this terminal instead of a window, no X display\n"
    "                   needed; the terminal must be at least 80 x 24\n"
    "  --fullscreen     start fullscreen\n"
    "  --window WIDTHxHEIGHT\n"
    "                   a window of that many pixels instead of 1024x768\n";

GameOptions::GameOptions(std::string name, std::string help, std::string version)
    : program(std::move(name)), help_text(std::move(help)), version_text(std::move(version)) {}

void GameOptions::addFileOption(const std::string& name) {
    file_options.emplace_back(name, "");
}

std::string GameOptions::getFileOption(const std::string& name) const {
    for (const auto& [option_name, file] : file_options) {
        if (option_name == name) {
            return file;
        }
    }
    // An unknown name looks the same as an option not given; parse() refuses empty file names, so
    // a given file is never empty.
    return "";
}

std::string GameOptions::getUsage() const {
    const std::string start = "Usage: " + program + " ";
    // Lines the later rows up under the first option: for a program called "game", "Usage: game "
    // makes 12 spaces.
    const std::string indent(start.size(), ' ');
    std::string own;
    for (const auto& entry : file_options) {
        own += " [--" + entry.first + " FILE]";
    }
    return start + "[--directory DIR]" + own + "\n" + indent +
           "[--terminal | [--fullscreen] [--window WIDTHxHEIGHT]]\n" + indent +
           "[--record FILE | --play FILE [--fast] [--headless]]\n";
}

GameOptions::Outcome GameOptions::usageError(const char* cause) const {
    // Null when getopt_long has already printed the reason.
    if (cause != nullptr) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), cause);
    }
    std::fputs(getUsage().c_str(), stderr);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program.c_str());
    return Outcome::USAGE_ERROR;
}

GameOptions::Outcome GameOptions::parse(int argc, char* argv[]) {
    // getopt_long keeps its place in this global; resetting it makes every call start at argv[1].
    optind = 1;
    // Help and version answer only a command line that is read whole without a fault.
    int answer = 0;
    // The closing all-null entry is left off here and added again after the game's own options,
    // since getopt_long stops reading the table there.
    std::vector<option> options(std::begin(OPTIONS), std::prev(std::end(OPTIONS)));
    // The entries point into the names in file_options, so that vector must not grow or have its
    // names changed while options are read.
    for (size_t i = 0; i < file_options.size(); i++) {
        options.push_back({file_options[i].first.c_str(), required_argument, nullptr,
                           FILE_OPTION + static_cast<int>(i)});
    }
    options.push_back({nullptr, 0, nullptr, 0});
    int choice;
    // getopt_long names a wrong option on standard error itself; the '+' stops it at the
    // first word that is no option instead of looking past it.
    while ((choice = getopt_long(argc, argv, "+", options.data(), nullptr)) != -1) {
        // The code leads back to the entry: 101 gives index 1, the second option added. Lower
        // codes wrap to a huge index, but the first test below already turns them away.
        const auto own = static_cast<size_t>(choice - FILE_OPTION);
        if (choice >= FILE_OPTION && own < file_options.size()) {
            // "--NAME=" arrives as an empty string, which would later pass for an option not
            // given.
            if (*optarg == '\0') {
                return usageError("an empty name is no file or directory");
            }
            // When an option is repeated, the last file counts.
            file_options[own].second = optarg;
            continue;
        }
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
            case FULLSCREEN:
                fullscreen = true;
                break;
            case WINDOW:
                if (!readWindowSize(optarg, window_width, window_height)) {
                    // The text repeats MIN_WIDTH, MIN_HEIGHT and MAX_SIDE and must change with
                    // them.
                    return usageError(
                        "--window takes WIDTHxHEIGHT in pixels, from 160x120 to 16384x16384");
                }
                break;
            case HELP_OPTION:
            case VERSION:
                // The first of the two wins: "--version --help" prints the version.
                if (answer == 0) {
                    answer = choice;
                }
                break;
            default:
                return usageError(nullptr);
        }
    }
    // Words left over, such as "demo.txt" in "game demo.txt --fast", where reading stopped at the
    // word.
    if (optind < argc) {
        return usageError("no arguments are taken besides the options");
    }
    // Answered before the combinations are checked, so "--fast --help" prints the help although
    // --play is absent.
    if (answer == HELP_OPTION) {
        std::fputs(getUsage().c_str(), stdout);
        std::fputs(help_text.c_str(), stdout);
        return Outcome::DONE;
    }
    if (answer == VERSION) {
        std::printf("%s %s\n", program.c_str(), version_text.c_str());
        return Outcome::DONE;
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
    // A positive width is proof of --window, as readWindowSize() accepts nothing below 160.
    if (terminal && (fullscreen || window_width > 0)) {
        return usageError("--terminal opens no window for --fullscreen or --window");
    }
    if (headless && (fullscreen || window_width > 0)) {
        return usageError("--headless opens no window for --fullscreen or --window");
    }
    return Outcome::RUN;
}

}  // namespace tw
