/*
 * Keeps a labelled number at an anchor computed from the world's view. View events tagged with the
 * label replace or adjust the number, and each draw builds the text afresh from label, number and
 * border. The position is worked out when the anchor is set or the border changes, not while
 * drawing, so a later change of the view's size needs another setLocation() call.
 */
#include "ViewObject.h"

#include <cstdio>
#include <utility>

#include "Constants.h"
#include "EventView.h"
#include "LogManager.h"
#include "Text.h"
#include "WorldManager.h"
#include "utility.h"

namespace tw {

ViewObject::ViewObject() {
    setType("ViewObject");
    setSolidness(Solidness::GHOST);
    setAltitude(MAX_ALTITUDE_LEVEL);
    // Uses the view as it is at this moment: an object made before the view is set is anchored by
    // the earlier extents.
    setLocation(ViewObjectLocation::TopCenter);
}

void ViewObject::setLocation(ViewObjectLocation new_location) {
    // Stored before the check, because setBorder() later passes it in again.
    location = new_location;
    const Box view = WorldManager::getInstance().getView();
    const float width = view.getHorizontal();
    const float height = view.getVertical();
    // With a border in a view of 80 by 24, the rows are 1, 11 and 23 and the columns about 13.3,
    // 40 and 66.7.
    const float top = border ? 1.0f : 0.0f;
    const float middle = height * 0.5f - 1.0f;
    const float bottom = border ? height - 1.0f : height;
    const float left = width / 6;
    const float centre = width * 3 / 6;
    const float right = width * 5 / 6;
    switch (new_location) {
        case ViewObjectLocation::TopLeft: setPosition(Vector(left, top)); return;
        case ViewObjectLocation::TopCenter: setPosition(Vector(centre, top)); return;
        case ViewObjectLocation::TopRight: setPosition(Vector(right, top)); return;
        case ViewObjectLocation::MiddleLeft: setPosition(Vector(left, middle)); return;
        case ViewObjectLocation::MiddleCenter: setPosition(Vector(centre, middle)); return;
        case ViewObjectLocation::MiddleRight: setPosition(Vector(right, middle)); return;
        case ViewObjectLocation::BottomLeft: setPosition(Vector(left, bottom)); return;
        case ViewObjectLocation::BottomCenter: setPosition(Vector(centre, bottom)); return;
        case ViewObjectLocation::BottomRight: setPosition(Vector(right, bottom)); return;
    }
    const char* message = "\tERROR\t: ViewObject.setLocation() - Invalid ViewObjectLocation.\n";
    std::printf("%s", message);
    LogManager::getInstance().writeLog(1, "%s", message);
    setPosition(Vector(0, 0));
}

void ViewObject::setLabel(std::string new_label) { label = std::move(new_label); }

void ViewObject::setBorder(bool new_border) {
    if (new_border != border) {
        border = new_border;
        // The top and bottom rows depend on the border, so the anchor is worked out again; this
        // replaces a position set by other means.
        setLocation(location);
    }
}

int ViewObject::eventHandler(const Event* event) {
    if (event->getType() != EVENT_TYPE_VIEW) {
        return Object::eventHandler(event);
    }
    const auto* view_event = static_cast<const EventView*>(event);
    if (view_event->getTag() != label) {
        return Object::eventHandler(event);
    }
    // With 10 shown, an event value of 5 gives 15 as a delta and 5 otherwise.
    value = view_event->getDelta() ? saturatingAdd(view_event->getValue(), value)
                                   : view_event->getValue();
    return 1;
}

int ViewObject::draw() {
    const std::string number = std::to_string(value);
    const std::string text = border ? " " + label + " " + number + " " : label + " " + number;
    const Vector origin = WorldManager::getInstance().getBoundary().getCorner();
    const Vector position = getPosition();
    (void)drawString(Vector(position.x - origin.x, position.y - origin.y), text,
                     Justification::CENTER, color);
    // The result of drawString() is dropped, so drawing without a window gives 0 too.
    return 0;
}

}  // namespace tw
