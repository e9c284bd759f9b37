#pragma once

#include "Event.h"

namespace tw {
class Object;
}

// The type of EventStack; the game's own event types carry no "tw::" prefix.
inline constexpr const char* EVENT_TYPE_STACK = "stack";

// Sent to every object by a crate that has just joined the tower.
class EventStack : public tw::Event {
public:
    explicit EventStack(tw::Object* crate);

    tw::Object* getCrate() const { return crate; }

private:
    tw::Object* crate;
};
