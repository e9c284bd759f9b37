/*
 * Starts an event as undefined; setType() replaces the type later.
 */
#include "Event.h"

#include <utility>

#include "Constants.h"

namespace tw {

Event::Event() : type(EVENT_TYPE_UNDEFINED) {}

void Event::setType(std::string new_type) { type = std::move(new_type); }

}  // namespace tw
