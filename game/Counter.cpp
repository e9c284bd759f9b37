/*
 * Holds what both counters do alike: one function places a display, the other offers it an event
 * before counting that event by type.
 */
#include "Counter.h"

#include "Event.h"
#include "utility.h"

void placeAboveBottom(tw::ViewObject& display, tw::ViewObjectLocation anchor) {
    // Must come first: the position read next is the one the anchor set.
    display.setLocation(anchor);
    const tw::Vector position = display.getPosition();
    display.setPosition(tw::Vector(position.x, position.y - 1));
}

int countEvent(tw::ViewObject& display, const tw::Event* event, const std::string& type, int step) {
    if (display.tw::ViewObject::eventHandler(event) != 0) {
        return 1;
    }
    if (event->getType() == type) {
        display.setValue(tw::saturatingAdd(display.getValue(), step));
        return 1;
    }
    return 0;
}
