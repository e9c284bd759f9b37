#pragma once

#include "Event.h"

namespace tw {

// Sent by the game loop to every object at the start of each frame.
class EventStep : public Event {
public:
    // The step event of the frame with that step count.
    explicit EventStep(int step_count = 0);

    // The frame's step count: 0 in the first frame of a run, then one more each frame.
    int getStepCount() const { return step_count; }
    void setStepCount(int count) { step_count = count; }

private:
    int step_count;
};

}  // namespace tw
