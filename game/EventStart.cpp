#include "EventStart.h"

#include "Constants.h"

EventStart::EventStart() {
    setType(tw::EVENT_TYPE_START);
}
