#pragma once

#include "Event.h"

// Sent to every object when a game starts.
class EventStart : public tw::Event {
public:
    EventStart();
};
