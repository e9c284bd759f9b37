/*
 * Merges live close requests with the recorded events now due, keeping its place in the recording
 * between polls.
 */
#include "DemoInputSource.h"

#include "Demo.h"
#include "GameManager.h"

namespace tw {

DemoInputSource::DemoInputSource(const Demo& demo, InputSource& player)
    : demo(demo), player(player) {}

void DemoInputSource::poll(int step, std::vector<DemoEvent>& events) {
    player_events.clear();
    player.poll(step, player_events);
    for (const DemoEvent& input : player_events) {
        if (input.kind == DemoEvent::Kind::CLOSE) {
            events.push_back(input);
        } else if (input.kind == DemoEvent::Kind::KEYBOARD && input.key == Key::ESCAPE) {
            GameManager::getInstance().setGameOver();
        }
    }

    const std::vector<DemoEvent>& recorded = demo.getEvents();
    // Catches up after skipped steps: polled at 4, then at 7, it delivers an event of step 5 at 7.
    while (next_event < recorded.size() && recorded[next_event].step <= step) {
        events.push_back(recorded[next_event++]);
    }
    // An end step of -1 ends the run at the first poll.
    if (step >= demo.getEndStep()) {
        GameManager::getInstance().setGameOver();
    }
}

}  // namespace tw
