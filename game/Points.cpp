#include "Points.h"

#include "Constants.h"
#include "Counter.h"

Points::Points() {
    placeAboveBottom(*this, tw::ViewObjectLocation::BottomRight);
    setLabel("Points:");
    setColor(tw::Color::YELLOW);
    setType("Points");
}

int Points::eventHandler(const tw::Event* event) {
    return countEvent(*this, event, tw::EVENT_TYPE_STACK, 10);
}
