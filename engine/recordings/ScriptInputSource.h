#pragma once

#include <vector>

#include "DemoEvent.h"
#include "EventKeyboard.h"
#include "InputSource.h"

namespace tw {

// Events queued by the program itself, as a scripted player or a test plays: each one
// reaches the objects in the next frame's input, in the order queued, as if the window
// had sent it. Anything queued while a frame's events are delivered waits for the next.
class ScriptInputSource : public InputSource {
public:
    // Adds an event of any kind to the next frame's input.
    void queue(const DemoEvent& event);
    // Adds a key press or release to the next frame's input.
    void queueKey(Key key, KeyAction action);

    void poll(int step, std::vector<DemoEvent>& events) override;

private:
    std::vector<DemoEvent> queued;
};

}  // namespace tw
