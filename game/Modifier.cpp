/*
 * Runs a handicap's clock and display. The constructor sets the label and, for Windowed, creates
 * the window; each step then takes one off the remaining count until the modifier retires itself.
 * Speedy and Swing change nothing here but the label.
 */
#include "Modifier.h"

#include "Constants.h"
#include "DisplayManager.h"
#include "Event.h"
#include "GameController.h"
#include "Window.h"
#include "WorldManager.h"

namespace {

constexpr int STEPS_PER_SECOND = 30;

const char* labelFor(ModifierKind kind) {
    switch (kind) {
        case ModifierKind::Speedy:
            return "SPEEDY:";
        case ModifierKind::Swing:
            return "SWING:";
        case ModifierKind::Windowed:
            return "WINDOW:";
    }
    return "";
}

}  // namespace

Modifier::Modifier(ModifierKind kind, int duration) : kind(kind), remaining(duration) {
    setType("Modifier");
    setSolidness(tw::Solidness::GHOST);
    setAltitude(tw::MAX_ALTITUDE_LEVEL);
    // Whole seconds, rounded down: 150 steps show 5, and 449, the longest the controller asks for,
    // show 14.
    setValue(duration / STEPS_PER_SECOND);
    setLabel(labelFor(kind));
    if (kind == ModifierKind::Windowed) {
        windowObject = new Window;
    }
    setPosition(
        tw::Vector(static_cast<float>(tw::DisplayManager::getInstance().getColumnCount() / 2), 1));
}

int Modifier::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_STEP) {
        return ViewObject::eventHandler(event);
    }
    // A duration of 150 is counted down over 150 steps and expires on the 151st; the display
    // already reads 0 from 29 remaining steps on.
    if (remaining > 0) {
        remaining--;
        setValue(remaining / STEPS_PER_SECOND);
        return 1;
    }
    tw::WorldManager& world = tw::WorldManager::getInstance();
    if (windowObject != nullptr) {
        world.markForDeletion(windowObject);
    }
    // Keeps the controller from pointing at a deleted object, and lets nextCrate roll for another
    // modifier.
    GameController::getInstance().setModifier(nullptr);
    world.markForDeletion(this);
    return 1;
}
