#include "Retries.h"

#include "Constants.h"
#include "Counter.h"

Retries::Retries() {
    placeAboveBottom(*this, tw::ViewObjectLocation::BottomLeft);
    setLabel("Cash Spent: $");
    setColor(tw::Color::GREEN);
    setType("Retries");
}

int Retries::eventHandler(const tw::Event* event) {
    return countEvent(*this, event, tw::EVENT_TYPE_START, 1);
}
