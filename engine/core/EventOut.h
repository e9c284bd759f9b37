#pragma once

#include "Event.h"

namespace tw {

// Sent to an object at the move that takes its box wholly outside the world.
class EventOut : public Event {
public:
    EventOut();
};

}  // namespace tw
