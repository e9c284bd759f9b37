/*
 * The event is its type string alone and carries no data.
 */
#include "EventStart.h"

EventStart::EventStart() {
    setType(EVENT_TYPE_START);
}
