/*
 * Watches, at every step, how far the top of the tower is from the bottom of the display, and
 * switches the sprite's animation between a frozen rest frame and the warning look. The shown flag
 * records which is in force, so the animation changes only when the state does.
 */
#include "Warning.h"

#include "Constants.h"
#include "DisplayManager.h"
#include "Event.h"
#include "GameController.h"
#include "Settings.h"
#include "WorldManager.h"

namespace {

constexpr int REST_FRAME = 1;
// The frame shown steady instead of the flashing, with reduced motion.
constexpr int STEADY_FRAME = 0;
constexpr float DANGER_ROWS = 5.0f;
constexpr int DANGER_CRATES = 5;

}  // namespace

Warning::Warning() {
    (void)setSprite("warning");  // registered at start-up
    setType("Warning");
    // Works on a copy, which is handed back through setAnimation().
    tw::Animation still = getAnimation();
    still.setIndex(REST_FRAME);
    still.setSlowdownCount(tw::Animation::FROZEN);
    setAnimation(still);
    setAltitude(1);
    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    setPosition(tw::Vector(static_cast<float>(display.getColumnCount() / 2),
                           static_cast<float>(display.getRowCount() - 5)));
    const tw::Object* top = GameController::getInstance().getTop();
    if (top != nullptr) {
        topY = top->getPosition().y;
    }
}

int Warning::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_STEP) {
        return 0;
    }
    const GameController& controller = GameController::getInstance();
    if (controller.isGameEnded()) {
        tw::WorldManager::getInstance().markForDeletion(this);
    } else {
        topY = controller.getTop()->getPosition().y;
    }
    // With 24 rows, a top at y 19 is 5 away and can raise the warning; one at 18 is 6 away and
    // clears it.
    const float distance =
        static_cast<float>(tw::DisplayManager::getInstance().getRowCount()) - topY;
    tw::Animation animation = getAnimation();
    if (!shown && controller.getCrateCount() >= DANGER_CRATES && distance <= DANGER_ROWS) {
        shown = true;
        if (Settings::current().reduced_motion) {
            animation.setIndex(STEADY_FRAME);
        } else {
            animation.setSlowdownCount(0);
        }
        setAnimation(animation);
    } else if (shown && distance > DANGER_ROWS) {
        shown = false;
        // Both are reset, since either the flashing or the steady frame may have been showing.
        animation.setIndex(REST_FRAME);
        animation.setSlowdownCount(tw::Animation::FROZEN);
        setAnimation(animation);
    }
    return 1;
}

int Warning::draw() {
    return Object::draw();
}
