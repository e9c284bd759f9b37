/*
 * Holds queued events until the next poll appends them to the caller's list and empties its own.
 */
#include "ScriptInputSource.h"

namespace tw {

void ScriptInputSource::queue(const DemoEvent& event) {
    queued.push_back(event);
}

void ScriptInputSource::queueKey(Key key, KeyAction action) {
    // The step stays 0; poll() never looks at it.
    DemoEvent event;
    event.kind = DemoEvent::Kind::KEYBOARD;
    event.key = key;
    event.key_action = action;
    queue(event);
}

void ScriptInputSource::poll(int /*step*/, std::vector<DemoEvent>& events) {
    events.insert(events.end(), queued.begin(), queued.end());
    queued.clear();
}

}  // namespace tw
