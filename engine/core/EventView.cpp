/*
 * Moves the tag into the event and sets the view type.
 */
#include "EventView.h"

#include <utility>

#include "Constants.h"

namespace tw {

EventView::EventView(std::string tag, int value, bool delta)
    : tag(std::move(tag)), value(value), delta(delta) {
    setType(EVENT_TYPE_VIEW);
}

}  // namespace tw
