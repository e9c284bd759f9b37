/*
 * Sets the mouse type; the setters fill in the rest.
 */
#include "EventMouse.h"

#include "Constants.h"

namespace tw {

EventMouse::EventMouse() { setType(EVENT_TYPE_MOUSE); }

}  // namespace tw
