#pragma once

#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DemoEvent.h"
#include "InputSource.h"

namespace tw {

class Terminal;

// The keys typed into the terminal, as keyboard events. A terminal tells only that a
// key went down, and a key held down types itself again and again; so a key typed
// again soon after counts as held (each repeat a press, as a window's key repeat),
// and as released once its repeats stop, or once another key is typed (a terminal
// repeats only the last key). A terminal that answers for the kitty keyboard protocol
// is asked for real releases instead. An Escape with nothing behind it within a moment
// is the Escape key, not the start of a key's escape sequence.
class TerminalInput : public InputSource {
public:
    explicit TerminalInput(Terminal& terminal);

    // The input manager's source for the player while the display is in the terminal.
    void poll(int step, std::vector<DemoEvent>& events) override;

    // Called once per frame; never waits. Appends the keys that arrived since the last
    // call, in the order typed, their steps left at 0 for the caller to set.
    void pollEvents(std::vector<DemoEvent>& events);

    // Whether the key is down now: pressed and not yet released.
    bool isHeld(Key key) const;

    // How long an Escape waits for the rest of a sequence.
    static constexpr std::chrono::milliseconds ESCAPE_WAIT{25};
    // A key typed once is released when it has not repeated within this: longer than
    // the delay before a held key starts to repeat (500 ms on most desktops, 660 ms in
    // X's default). Where the delay is set longer, the key goes up and down once more at
    // its first repeat.
    static constexpr std::chrono::milliseconds FIRST_REPEAT_WAIT{700};
    // A repeating key is released when its next repeat has not come within this: seven
    // repeats at X's default rate of 25 a second, one at 4 a second.
    static constexpr std::chrono::milliseconds REPEAT_WAIT{300};

private:
    // Takes the keys off the front of pending; a lone Escape at the end goes only
    // when lone_escape_due, else it waits for what may follow.
    void decode(std::vector<DemoEvent>& events, bool lone_escape_due);
    // A control sequence (CSI) of length bytes at the front of pending.
    void decodeControl(size_t length, std::vector<DemoEvent>& events);
    void key(Key key, int kitty_event, std::vector<DemoEvent>& events);
    void releaseRepeating(std::vector<DemoEvent>& events);

    Terminal& terminal;
    std::string pending;
    std::chrono::steady_clock::time_point now;
    std::chrono::steady_clock::time_point waiting_since;
    // The key held as its repeats tell, when repeating_held; with last_typed, when it
    // last came, and whether it came more than once.
    Key repeating = Key::NO_KEY;
    bool repeating_held = false;
    bool repeated = false;
    std::chrono::steady_clock::time_point last_typed;
    // The keys held as the kitty protocol's events tell, released by their own events.
    std::set<Key> pressed;
    // terminfo's sequences of the keys, tried before the common forms.
    std::vector<std::pair<std::string, Key>> sequences;
};

}  // namespace tw
