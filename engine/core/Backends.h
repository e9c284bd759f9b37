#pragma once

#include <memory>
#include <string>

#include "EventKeyboard.h"

namespace tw {

class DisplayBackend;
class DisplayManager;
class InputSource;

// What the display manager was told before startUp(), for the back end it starts.
struct DisplaySettings {
    std::string title;
    // Relative to the working directory.
    std::string font_file;
    // The window's size when not fullscreen, 0 x 0 for the default: the display
    // manager's own, which a back end fitted to its screen may set for the next start.
    int& width;
    int& height;
    bool fullscreen = false;
    bool key_repeat = true;
    bool headless = false;
    bool terminal = false;
};

// The back end the display shows its grid on under these settings. Each build of the
// engine has its own unit defining this (the desktop's: window, terminal or headless;
// the browser's: its canvas or headless), so the display manager names none of them.
std::unique_ptr<DisplayBackend> makeDisplayBackend(const DisplaySettings& settings);

// The player's own input in a build: where the input manager reads the player from.
// Made with the input manager, defined by the same unit as makeDisplayBackend().
class PlayerInput {
public:
    virtual ~PlayerInput() = default;

    // The display has started: the source may follow what it shows on.
    virtual void startUp(DisplayManager& display) = 0;
    virtual void shutDown() = 0;
    // The player's source now.
    virtual InputSource& source() = 0;
    // The key that switches fullscreen, where the build has a fullscreen of its own.
    virtual void setFullscreenKey(Key key) { (void)key; }
};

std::unique_ptr<PlayerInput> makePlayerInput();

}  // namespace tw
