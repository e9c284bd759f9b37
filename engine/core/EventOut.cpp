/*
 * Builds an event that carries nothing besides its type.
 */
#include "EventOut.h"

#include "Constants.h"

namespace tw {

EventOut::EventOut() { setType(EVENT_TYPE_OUT); }

}  // namespace tw
