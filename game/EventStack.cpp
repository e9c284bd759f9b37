/*
 * Carries the stacked crate to handlers that recognise events by type string.
 */
#include "EventStack.h"

EventStack::EventStack(tw::Object* crate) : crate(crate) {
    setType(EVENT_TYPE_STACK);
}
