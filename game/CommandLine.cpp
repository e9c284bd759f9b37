/*
 * Joins the help text from its parts and registers the game's own option with the engine's option
 * parser.
 */
#include "CommandLine.h"

#include <string>

namespace {

const char* const HELP_START =
    "Stack the swinging crates as high as you can.\n"
    "\n"
    "  --record FILE    play as usual and write every key and mouse event to the\n"
    "                   demo FILE\n"
    "  --play FILE      play the demo FILE back instead of the keyboard, then print\n"
    "                   each game's points and prize; Escape stops it\n";
// An option added in the constructor needs its line here as well, since this text is written by
// hand.
const char* const HELP_END =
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

}  // namespace

// HELP_START becomes a std::string first, because + cannot join two plain C strings; PLAYING_HELP
// lands between the two halves.
CommandLine::CommandLine()
    : tw::GameOptions("tallowick", std::string(HELP_START) + PLAYING_HELP + HELP_END,
                      TALLOWICK_VERSION) {
    // The name must stay the one getSettingsFile() asks for.
    addFileOption("settings");
}
