/*
 * Turns each step event into a position of the view's corner: a sine of the step count times the
 * magnitude, along one axis, until the magnitude has decayed and the corner goes back to the
 * origin. shake() only sets the values that the next step reads.
 */
#include "ShakeController.h"

#include "Constants.h"
#include "Event.h"
#include "Settings.h"
#include "Sine.h"
#include "WorldManager.h"

ShakeController::ShakeController() {
    setType("ShakeController");
    setSolidness(tw::Solidness::GHOST);
}

void ShakeController::shake(ShakeAxis new_axis, float new_magnitude, float new_decay) {
    axis = new_axis;
    magnitude = new_magnitude;
    decay = new_decay;
}

int ShakeController::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_STEP) {
        return Object::eventHandler(event);
    }
    tw::WorldManager& world = tw::WorldManager::getInstance();
    tw::Box view = world.getView();
    if (magnitude > 0.05f) {
        // With reduced motion the shake runs its course unseen: the view stays put.
        const float shown = Settings::current().reduced_motion ? 0.0f : magnitude;
        const auto offset = static_cast<float>(tw::sine(static_cast<double>(stepCount)) * shown);
        view.setCorner(axis == ShakeAxis::Horizontal ? tw::Vector(offset, 0)
                                                     : tw::Vector(0, offset));
        // From 1.0 with decay 0.5, five steps shake (1, 0.5, 0.25, 0.125, 0.0625) and the sixth,
        // at 0.03125, resets the view.
        magnitude = decay * magnitude;
    } else {
        view.setCorner(tw::Vector(0, 0));
        magnitude = 0.0f;
    }
    stepCount++;
    world.setView(view);
    return 1;
}
