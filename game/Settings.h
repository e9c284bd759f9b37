#pragma once

#include <array>
#include <string>
#include <vector>

#include "EventKeyboard.h"

// The player's settings, kept between runs in a plain text file of "name = value"
// lines, with '#' starting a comment:
//   drop = space
//   music-volume = 60
//   reduced-motion = on
// Every default is the game as it always was. They change how the game is played
// and shown, never its rules: an action's key reaches the game, and any recording,
// as the key it always had (defaultKey()), whatever key the player bound to it.
class Settings {
public:
    // What the player may bind a key to.
    enum class Action : int {
        DROP = 0,
        CREDITS = 1,
        PAUSE = 2,
        QUIT = 3,
        FULLSCREEN = 4,
        MUTE = 5,
        SETTINGS = 6,
    };
    static constexpr int ACTION_COUNT = 7;

    // The action's name in the file ("drop", "mute-key") and on the settings screen.
    static const char* actionName(Action action);
    // The key the game and the demo files know the action by.
    static tw::Key defaultKey(Action action);

    std::array<tw::Key, ACTION_COUNT> keys{};
    int music_volume = 100;
    int effects_volume = 100;
    bool mute = false;
    bool reduced_motion = false;
    bool high_contrast = false;

    Settings();
    tw::Key keyFor(Action action) const { return keys[static_cast<size_t>(action)]; }
    bool operator==(const Settings& other) const;

    // The settings of the run.
    static Settings& current();

    // $XDG_CONFIG_HOME/tallowick/settings, or ~/.config/tallowick/settings without it
    // (a relative XDG_CONFIG_HOME counts as none); empty when neither says where.
    static std::string defaultPath();

    // The file's text, and back. A line that cannot be read is skipped with a warning
    // naming it by its number; two actions on one key keep every key at its default,
    // with a warning.
    std::string format() const;
    static Settings parse(const std::string& text, std::vector<std::string>& warnings);

    // Reads the file into current(), with each warning in the log. A missing file is
    // the defaults; one that is not a regular file, too long or unreadable is refused
    // with a warning, and the defaults play. With `writable`, save() writes that file
    // from then on; without, nothing is ever written (a replay keeps the player's file).
    static void use(const std::string& path, bool writable);
    // Writes current() to the file named by use(), atomically: a warning in the log when
    // it cannot, and the run goes on with the settings all the same.
    static void save();

    // The longest file read; a longer one is refused.
    static constexpr size_t MAX_SIZE = 4096;
};
