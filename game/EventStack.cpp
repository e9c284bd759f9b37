#include "EventStack.h"

#include "Constants.h"

EventStack::EventStack(tw::Object* crate) : crate(crate) {
    setType(tw::EVENT_TYPE_STACK);
}
