#include "CommandLine.h"

namespace {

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
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Keys: Space starts a game, drops the crate and moves on; C opens the credits;\n"
    "P pauses a game; Escape quits; F11 or Alt+Enter switches between fullscreen and the\n"
    "window.\n";

}  // namespace

CommandLine::CommandLine() : tw::GameOptions("tallowick", HELP, TALLOWICK_VERSION) {}
