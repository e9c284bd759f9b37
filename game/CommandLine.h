#pragma once

#include "GameOptions.h"

// The program's options: the engine's standard ones, with the game's own help. With
// none the game plays as it always has; the others record a game as a demo or play one
// back.
class CommandLine : public tw::GameOptions {
public:
    CommandLine();
};
