/*
 * Filters each step's input from the player before it goes on: keys are renamed from the player's
 * bindings to the game's defaults, and the mute key is acted on here and taken out.
 * applySettings() carries the current settings into the sound, display and input managers;
 * toggleMute() runs it before saving.
 */
#include "KeyBindings.h"

#include "Assets.h"
#include "DisplayManager.h"
#include "InputManager.h"
#include "Mixer.h"
#include "Settings.h"

namespace {

bool raw_keys = false;

}  // namespace

KeyBindings::KeyBindings(tw::InputSource& player_source) : player(player_source) {}

tw::Key KeyBindings::translate(tw::Key key, const Settings& settings) {
    // Bindings are searched before defaults, so swapped keys work: with drop on C and credits on
    // Space, C comes out as Space and Space as C.
    for (int i = 0; i < Settings::ACTION_COUNT; i++) {
        const auto action = static_cast<Settings::Action>(i);
        if (settings.keyFor(action) == key) {
            return Settings::defaultKey(action);
        }
    }
    // With drop moved to X, Space is bound to nothing but is still drop's default; passing it on
    // would drop a crate.
    for (int i = 0; i < Settings::ACTION_COUNT; i++) {
        if (Settings::defaultKey(static_cast<Settings::Action>(i)) == key) {
            return tw::Key::NO_KEY;
        }
    }
    return key;
}

void KeyBindings::setRaw(bool raw) {
    raw_keys = raw;
}

void KeyBindings::toggleMute() {
    Settings::current().mute = !Settings::current().mute;
    applySettings();
    Settings::save();
}

void KeyBindings::poll(int step, std::vector<tw::DemoEvent>& events) {
    const size_t first = events.size();
    player.poll(step, events);
    if (raw_keys) {
        return;
    }
    // Compacts the list in place, from the first new event on: earlier events stay untouched, and
    // kept never overtakes i.
    size_t kept = first;
    for (size_t i = first; i < events.size(); i++) {
        tw::DemoEvent event = events[i];
        if (event.kind == tw::DemoEvent::Kind::KEYBOARD) {
            event.key = translate(event.key, Settings::current());
            if (event.key == Settings::defaultKey(Settings::Action::MUTE)) {
                if (event.key_action == tw::KeyAction::RELEASED) {
                    toggleMute();
                }
                continue;
            }
            if (event.key == tw::Key::NO_KEY) {
                continue;
            }
        }
        events[kept++] = event;
    }
    events.resize(kept);
}

void applySettings() {
    const Settings& settings = Settings::current();
    setVolumes(settings.music_volume, settings.effects_volume);
    tw::Mixer::setMuted(settings.mute);
    tw::DisplayManager::getInstance().setPalette(settings.high_contrast ? tw::Palette::HIGH_CONTRAST
                                                                        : tw::Palette::STANDARD);
    tw::InputManager::getInstance().setFullscreenKey(settings.keyFor(Settings::Action::FULLSCREEN));
}
