#pragma once

#include <cstddef>
#include <vector>

#include "DemoEvent.h"
#include "InputSource.h"

namespace tw {

class Demo;

// Plays a demo back instead of the player: each of its events on its step, and game
// over on its end step. The player can still stop it: the close request from the
// player's own source is delivered and its Escape ends the run; the rest is dropped.
// Both the demo and the player's source are the caller's and must outlive this.
class DemoInputSource : public InputSource {
public:
    // `demo`'s events come on the steps they carry, counted as the game manager counts;
    // `player` is read alongside for its close request and Escape.
    DemoInputSource(const Demo& demo, InputSource& player);

    void poll(int step, std::vector<DemoEvent>& events) override;

private:
    const Demo& demo;
    InputSource& player;
    std::size_t next_event = 0;
    std::vector<DemoEvent> player_events;
};

}  // namespace tw
