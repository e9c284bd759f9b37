#pragma once

#include <string>

// The program's options, read with getopt_long. With none the game plays as it always
// has; the others record a game as a demo or play one back.
class CommandLine {
public:
    enum class Outcome : int {
        RUN = 0,          // options read: go on and play
        DONE = 1,         // help or version printed: exit 0
        USAGE_ERROR = 2,  // the usage went to standard error: exit 2
    };

    Outcome parse(int argc, char* argv[]);

    const std::string& getRecordFile() const { return record_file; }
    const std::string& getPlayFile() const { return play_file; }
    bool isFast() const { return fast; }
    bool isHeadless() const { return headless; }
    bool isTerminal() const { return terminal; }
    bool isFullscreen() const { return fullscreen; }
    // 0 x 0 for the default window.
    int getWindowWidth() const { return window_width; }
    int getWindowHeight() const { return window_height; }
    // Empty for the working directory.
    const std::string& getDirectory() const { return directory; }
    // Empty for the player's own settings file.
    const std::string& getSettingsFile() const { return settings_file; }

private:
    std::string record_file;
    std::string play_file;
    std::string directory;
    std::string settings_file;
    bool fast = false;
    bool headless = false;
    bool terminal = false;
    bool fullscreen = false;
    int window_width = 0;
    int window_height = 0;
};
