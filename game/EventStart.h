#pragma once

#include "Event.h"

// The type of EventStart.
inline constexpr const char* EVENT_TYPE_START = "start";

// Sent to every object when a game starts.
class EventStart : public tw::Event {
public:
    EventStart();
};
