#pragma once

#include "Event.h"

namespace tw {

// Sent by the game loop to every object at the start of each frame.
class EventStep : public Event {
public:
    explicit EventStep(int step_count = 0);

    int getStepCount() const { return step_count; }
    void setStepCount(int count) { step_count = count; }

private:
    int step_count;
};

}  // namespace tw
