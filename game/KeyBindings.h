#pragma once

#include <vector>

#include "DemoEvent.h"
#include "EventKeyboard.h"
#include "InputSource.h"

class Settings;

// The player's keys, read through the settings: a key bound to an action reaches the
// game, and any recording, as the action's own key, an action's own key bound to
// nothing does nothing, and the mute key toggles the mute (kept in the settings file)
// without reaching the game at all. Every other key and the mouse pass as they are.
class KeyBindings : public tw::InputSource {
public:
    // `player` is the caller's and must outlive this.
    explicit KeyBindings(tw::InputSource& player);

    void poll(int step, std::vector<tw::DemoEvent>& events) override;
    bool isPlayers() const override { return true; }

    // The key the game knows a key by under the settings; NO_KEY when it does nothing.
    static tw::Key translate(tw::Key key, const Settings& settings);

    // While raw, every key passes as it is, for a screen that asks the player for a key.
    static void setRaw(bool raw);

    // Turns the mute over, plays on with it and keeps it in the settings file.
    static void toggleMute();

private:
    tw::InputSource& player;
};

// Brings the engine to the settings' volumes, mute and palette, as the run starts and
// whenever they change.
void applySettings();
