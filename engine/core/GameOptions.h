#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tw {

// The standard options of a game on the engine, read with getopt_long; runGame()
// (Runner.h) reads them for a game, which may also read them itself:
//
//     --directory DIR          the game's data folder (DataFolder.h), where the log goes
//     --terminal               in the terminal instead of a window
//     --fullscreen, --window WIDTHxHEIGHT
//     --record FILE            every key and mouse event written to a demo file
//     --play FILE              a demo played back instead of the player's keys
//     --fast, --headless       with --play: no pause between frames; no window
//     --help, --version
//
// A wrong option, a missing or empty argument, an argument besides the options or two
// options that do not go together print the reason, the usage and "Try 'NAME --help'
// for more information." to standard error: USAGE_ERROR, for the exit status 2.
class GameOptions {
public:
    // What parse() found.
    enum class Outcome : int {
        RUN = 0,          // options read: go on and play
        DONE = 1,         // help or version printed: exit 0
        USAGE_ERROR = 2,  // the usage went to standard error: exit 2
    };

    // `name` is the program's in the usage, the errors and --version, which prints it
    // and `version`; --help prints the usage and then `help`, the game's own text.
    GameOptions(std::string name, std::string help, std::string version);

    // --help's lines for --fast, --headless, --terminal, --fullscreen and --window, as
    // every game on the engine explains them.
    static const char* const PLAYING_HELP;

    // A game's own option that takes a file, "--NAME FILE", before parse(): read as
    // --record's is (a missing or empty name is a usage error) and shown in the usage
    // after --directory.
    void addFileOption(const std::string& name);
    // The file given with a game's own option; empty when not given.
    std::string getFileOption(const std::string& name) const;

    // Reads argv[1] on.
    Outcome parse(int argc, char* argv[]);

    // The usage lines, "Usage: NAME [--directory DIR]" and the rest aligned below it.
    std::string getUsage() const;

    // The demo file to record to; empty for none.
    const std::string& getRecordFile() const { return record_file; }
    // The demo file to play; empty for none.
    const std::string& getPlayFile() const { return play_file; }
    // --fast: no pause between frames.
    bool isFast() const { return fast; }
    // --headless: no window.
    bool isHeadless() const { return headless; }
    // --terminal: drawn in the terminal.
    bool isTerminal() const { return terminal; }
    // --fullscreen.
    bool isFullscreen() const { return fullscreen; }
    // --window's size in pixels; 0 x 0 for the default window.
    int getWindowWidth() const { return window_width; }
    // --window's height; 0 for the default window.
    int getWindowHeight() const { return window_height; }
    // --directory; empty when not given.
    const std::string& getDirectory() const { return directory; }

private:
    Outcome usageError(const char* cause) const;

    std::string program;
    std::string help_text;
    std::string version_text;
    std::string record_file;
    std::string play_file;
    std::string directory;
    // The game's own options and their files, in the order added.
    std::vector<std::pair<std::string, std::string>> file_options;
    bool fast = false;
    bool headless = false;
    bool terminal = false;
    bool fullscreen = false;
    int window_width = 0;
    int window_height = 0;
};

}  // namespace tw
