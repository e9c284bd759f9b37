/*
 * Adds a dollar through the shared counter for each "start" event outside the attract mode.
 * GameEnd's list of pieces leaves this type out, so the total carries over between games.
 */
#include "Retries.h"

#include "AttractMode.h"
#include "Counter.h"
#include "EventStart.h"

Retries::Retries() {
    placeAboveBottom(*this, tw::ViewObjectLocation::BottomLeft);
    setLabel("Cash Spent: $");
    setColor(tw::Color::GREEN);
    setType("Retries");
}

int Retries::eventHandler(const tw::Event* event) {
    // The attract mode's game is free.
    if (event->getType() == EVENT_TYPE_START && AttractMode::isShowing()) {
        return 0;
    }
    return countEvent(*this, event, EVENT_TYPE_START, 1);
}
