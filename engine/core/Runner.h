#pragma once

#include <functional>
#include <string>

namespace tw {

// What a game tells runGame() about itself.
struct GameInfo {
    // The program's name: in the usage, the errors and --version; the log is NAME.log.
    std::string name;
    // The window's title; the name when empty.
    std::string title;
    // What --version prints after the name.
    std::string version = "0";
    // --help's first paragraph, before the options: what the game is.
    std::string description;
    // --help's last paragraph, after the options: the game's keys.
    std::string keys;
    // Where the game's data is installed (findDataFolder(), DataFolder.h); when empty,
    // ../../share/NAME from the executable's folder, where tallowick_install_game()
    // (TallowickAssets.cmake) puts it.
    std::string installed_data;
    // What a folder must hold to count as the game's data folder.
    std::string data_marker = "sprites";
    // Loads the game's sprites and sounds, by names relative to the data folder, once the
    // engine has started; not 0 ends the run with "Error loading resources." and -1.
    std::function<int()> load;
    // Makes the game's first objects; `replaying` is true while a demo plays (a game
    // may leave out what only a player needs, e.g. a best score).
    std::function<void(bool replaying)> start;
    // Called after a run that recorded or replayed a demo, once the engine has shut
    // down, e.g. to print each game's result; may be empty.
    std::function<void()> summary;
};

// Runs a game from main() with the engine's standard options (GameOptions.h):
//
//     int main(int argc, char* argv[]) {
//         tw::GameInfo game;
//         game.name = "mygame";
//         game.load = loadAssets;
//         game.start = [](bool) { new TitleScreen; };
//         return tw::runGame(argc, argv, game);
//     }
//
// It reads the options; reads the demo to play or opens the one to record (their names
// are the caller's, relative to the working directory); changes to the data folder
// (findDataFolder() with --directory, next to the executable, installed_data); names
// the log and the window; starts the engine headless, in the terminal or in a window;
// loads, starts, and plays until game over, a demo as it was recorded (--fast: without
// a pause between frames; the player's Escape or close request stops it). The exit
// status to return from main():
// - 0: played, or the help or version printed;
// - 1: played, but the recording is not whole or the standard output could not be
//   written (a message on standard error says which);
// - 2: a usage error, explained on standard error;
// - -1: nothing played: the demo does not read, the recording does not open, the data
//   folder does not open, the display does not start or the resources do not load,
//   each with its message on standard output.
int runGame(int argc, char* argv[], const GameInfo& game);

}  // namespace tw
