#pragma once

#include <string>

#include "ViewObject.h"

// What the two corner counters share: their place one row above a bottom anchor and
// their count of one kind of event.

// Applies the anchor, then moves the display up one row.
void placeAboveBottom(tw::ViewObject& display, tw::ViewObjectLocation anchor);

// Offers the event to the view object first; adds step for each event of the type.
int countEvent(tw::ViewObject& display, const tw::Event* event, const std::string& type, int step);
