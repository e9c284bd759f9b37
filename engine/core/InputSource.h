#pragma once

#include <vector>

#include "DemoEvent.h"

namespace tw {

// Where the input manager's events come from: the window, a demo file, a script of
// queued events, or any other device a game adds. The manager reads one source at a
// time (InputManager::setSource) and delivers what it gives to every object, in order.
class InputSource {
public:
    virtual ~InputSource() = default;

    // Called once per frame by the input manager, after the step event: appends this
    // frame's events in the order they came. The manager stamps them with the step.
    // A source may also end the run (GameManager::setGameOver), e.g. a demo at its end.
    virtual void poll(int step, std::vector<DemoEvent>& events) = 0;

    // True for a source that passes the player's own input on, changed (e.g. keys bound
    // anew) but live: the manager treats it as the player's, as for a focus loss.
    virtual bool isPlayers() const { return false; }
};

}  // namespace tw
