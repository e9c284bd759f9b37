#pragma once

#include <string>

#include "Event.h"

namespace tw {

// A new value for the view objects whose label equals the tag; with delta set
// the value is added to the shown number instead of replacing it.
class EventView : public Event {
public:
    // A new value, or with delta an amount to add, for the view objects labelled tag.
    EventView(std::string tag, int value, bool delta);

    // The label of the view objects the event is meant for.
    const std::string& getTag() const { return tag; }
    // The new value, or the amount to add.
    int getValue() const { return value; }
    // True when the value is added to the shown number.
    bool getDelta() const { return delta; }

private:
    std::string tag;
    int value;
    bool delta;
};

}  // namespace tw
