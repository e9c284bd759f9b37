#pragma once

#include <bitset>
#include <vector>

#include "DemoEvent.h"
#include "EventKeyboard.h"
#include "InputSource.h"

namespace sf {
class Event;
}

namespace tw {

// The player at the display manager's window: its close request, key presses and
// releases, mouse motion and button presses, translated to the engine's codes; other
// window events are logged and dropped. Gives nothing without a window (headless).
// F11 (or the key set instead) and Alt+Enter switch the window between fullscreen and
// not, and a new window size refits the grid: these are the window's own and reach no
// object, nor any recording.
class WindowInputSource : public InputSource {
public:
    WindowInputSource();

    void poll(int step, std::vector<DemoEvent>& events) override;

    // Maps an SFML key code to the engine's key; codes without an engine key give NO_KEY.
    static Key translateKey(int sfml_key);

    // The key that switches fullscreen instead of F11; NO_KEY leaves only Alt+Enter.
    // F11 is then an ordinary key.
    void setFullscreenKey(Key key);

private:
    // The window's own keys and its resizing; true when the event was one of them. A
    // fullscreen switch waits for the end of the poll, so that no pending event is lost.
    bool takeWindowControl(const sf::Event& event);
    // Keys held when the window was re-created, released for the objects once let go:
    // the old window saw their presses, the new one may never see their releases. So too
    // for the keys that switched, which then switch again on their next press.
    void releaseKeysLetGo(std::vector<DemoEvent>& events);
    void deliverWaitingAlt(std::vector<DemoEvent>& events);

    // The window's keys by SFML key code, A (0) to Pause (100): pressed for the objects
    // and not yet released; held across a re-creation of the window; switching the window.
    using KeySet = std::bitset<101>;
    KeySet held;
    KeySet held_across;
    KeySet control_keys;
    // Found let go while the window was re-created: a release that still comes is not news.
    KeySet let_go;
    // An Alt press waits for the key it goes with: with Enter it is part of the switch,
    // with any other key, or let go alone, it is delivered then, before that key.
    std::vector<DemoEvent> alt_waiting;
    KeySet waiting_alts;
    bool switch_requested = false;
    // The SFML code of the fullscreen key; -1 for none.
    int switch_code;
};

}  // namespace tw
