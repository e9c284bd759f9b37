#pragma once

#include <string>

#include "Event.h"

namespace tw {

// A new value for the view objects whose label equals the tag; with delta set
// the value is added to the shown number instead of replacing it.
class EventView : public Event {
public:
    EventView(std::string tag, int value, bool delta);

    const std::string& getTag() const { return tag; }
    int getValue() const { return value; }
    bool getDelta() const { return delta; }

private:
    std::string tag;
    int value;
    bool delta;
};

}  // namespace tw
