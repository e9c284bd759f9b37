/*
 * Builds a step event around the count handed in.
 */
#include "EventStep.h"

#include "Constants.h"

namespace tw {

EventStep::EventStep(int step_count) : step_count(step_count) { setType(EVENT_TYPE_STEP); }

}  // namespace tw
