#pragma once

#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "ViewObject.h"

namespace tw {
class Music;
}

// The settings, one a row with its value, opened from the start screen. Up and down
// choose a row; on a key's row Enter waits for the key to bind (one already bound to
// another action trades places with it); left and right turn a volume down and up by
// ten, and turn a switch over, as Enter does. Escape writes the file and goes back to
// the start screen. While it is up the keys reach it as they are, unbound.
class SettingsScreen : public tw::ViewObject {
public:
    SettingsScreen();
    ~SettingsScreen() override;

    // 1 for every keyboard event, 0 for all others.
    int eventHandler(const tw::Event* event) override;
    int draw() override;

    // The screen's text, a line a row, as draw() shows it.
    std::vector<std::string> lines() const;
    // The row chosen, 0 for the first setting.
    int getChosen() const { return chosen; }
    bool isWaitingForKey() const { return waiting; }

private:
    void change(tw::Key key);
    void leave();

    tw::Music* music = nullptr;
    int chosen = 0;
    bool waiting = false;
    // Bound by its press; its release is still to come.
    tw::Key bound = tw::Key::NO_KEY;
};
