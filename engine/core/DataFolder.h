#pragma once

#include <string>

namespace tw {

// Where a game's files are: the folder its sprites, sounds and font are read from, by
// names relative to it, and its log is written to. The first of these that applies:
// 1. the folder given (e.g. the --directory option), whether or not it holds the data;
// 2. the executable's own folder, when it holds `marker` (e.g. "sprites"): a game run
//    from its build folder, or unpacked anywhere with its data beside it;
// 3. `installed`, the folder the game's data is installed in, when it is not empty and
//    holds `marker`: a path, or one relative to the executable's folder, as the CMake
//    helper tallowick_install_game() gives it (lib/mygame/mygame finds
//    "../../share/mygame", wherever the prefix);
// 4. otherwise the working directory: "" (the loads then name each file they miss).
std::string findDataFolder(const std::string& given, const std::string& installed,
                           const std::string& marker);

// The folder the running program's executable is in; empty when it cannot be told.
std::string executableFolder();

}  // namespace tw
