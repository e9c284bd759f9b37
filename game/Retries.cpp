#include "Retries.h"

#include "Counter.h"
#include "EventStart.h"

Retries::Retries() {
    placeAboveBottom(*this, tw::ViewObjectLocation::BottomLeft);
    setLabel("Cash Spent: $");
    setColor(tw::Color::GREEN);
    setType("Retries");
}

int Retries::eventHandler(const tw::Event* event) {
    return countEvent(*this, event, EVENT_TYPE_START, 1);
}
