#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "DemoEvent.h"
#include "InputSource.h"

namespace tw {

class Terminal;

// The keys typed into the terminal, as keyboard events. A terminal tells only that a
// key went down, so each key comes as its press followed by its release; a terminal
// that answers for the kitty keyboard protocol is asked for real releases instead. An
// Escape with nothing behind it within a moment is the Escape key, not the start of a
// key's escape sequence.
class TerminalInput : public InputSource {
public:
    explicit TerminalInput(Terminal& terminal);

    // The input manager's source for the player while the display is in the terminal.
    void poll(int step, std::vector<DemoEvent>& events) override;

    // Called once per frame; never waits. Appends the keys that arrived since the last
    // call, in the order typed, their steps left at 0 for the caller to set.
    void pollEvents(std::vector<DemoEvent>& events);

    // How long an Escape waits for the rest of a sequence.
    static constexpr std::chrono::milliseconds ESCAPE_WAIT{25};

private:
    // Takes the keys off the front of pending; a lone Escape at the end goes only
    // when lone_escape_due, else it waits for what may follow.
    void decode(std::vector<DemoEvent>& events, bool lone_escape_due);
    // A control sequence (CSI) of length bytes at the front of pending.
    void decodeControl(size_t length, std::vector<DemoEvent>& events);
    void key(Key key, int kitty_event, std::vector<DemoEvent>& events) const;

    Terminal& terminal;
    std::string pending;
    std::chrono::steady_clock::time_point waiting_since;
    // terminfo's sequences of the keys, tried before the common forms.
    std::vector<std::pair<std::string, Key>> sequences;
};

}  // namespace tw
