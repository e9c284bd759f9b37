/*
 * Leaves the adding to countEvent, with 10 for a "stack" event: seven stacked crates make 70.
 */
#include "Points.h"

#include "Counter.h"
#include "EventStack.h"

Points::Points() {
    placeAboveBottom(*this, tw::ViewObjectLocation::BottomRight);
    setLabel("Points:");
    setColor(tw::Color::YELLOW);
    setType("Points");
}

int Points::eventHandler(const tw::Event* event) {
    return countEvent(*this, event, EVENT_TYPE_STACK, 10);
}
