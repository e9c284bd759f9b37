#pragma once

#include <string>

#include "GameOptions.h"

// The program's options: the engine's standard ones, with the game's own help. With
// none the game plays as it always has; the others record a game as a demo or play one
// back.
class CommandLine : public tw::GameOptions {
public:
    CommandLine();

    // --settings: the player's settings file instead of the usual one; empty when not given.
    std::string getSettingsFile() const { return getFileOption("settings"); }
};
