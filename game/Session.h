#pragma once

#include <memory>

#include "CommandLine.h"
#include "Demo.h"
#include "DemoInputSource.h"
#include "DemoRecorder.h"
#include "KeyBindings.h"

// One run of the program as its command line asks: a plain game, a game recorded as
// a demo, or a demo played back.
class Session {
public:
    explicit Session(const CommandLine& command_line);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The demo file, the engine, the assets and the first screens. -1 after a message
    // when one of them fails; the program then ends with -1.
    [[nodiscard]] int startUp();
    // The game loop to its end, then finish().
    int run();
    // After the game loop: the engine's shutdown; a recorded or replayed run then prints
    // each game's points and prize. The program's exit status: 0, or 1 when the
    // recording could not be written whole.
    int finish();

private:
    void detachInput();

    const CommandLine& options;
    // Absolute, as the demo files are the caller's; empty when nothing says where.
    std::string settings_file;
    tw::Demo demo;
    // The player's keys under the settings, between the player and the game or the demo.
    std::unique_ptr<KeyBindings> bindings;
    // With --play: the demo instead of the player, whom it still lets stop it.
    std::unique_ptr<tw::DemoInputSource> replay;
    tw::DemoRecorder recorder;
};
