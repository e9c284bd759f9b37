/*
 * Moves a crate through its three states: it swings along a fixed row, falls ever faster after
 * Space, then scrolls with the tower. On every step stepMotion() picks the motion by state, while
 * eventHandler() changes the state: Space starts the drop, and touching the controller's top leads
 * through stack() to Stacked. The scroll speed, the top and the modifier are shared through
 * GameController, which answers the stack event by making the next crate.
 */
#include "Crate.h"

#include <cmath>

#include "Audio.h"
#include "Constants.h"
#include "DisplayManager.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventStack.h"
#include "GameController.h"
#include "Modifier.h"
#include "Pause.h"
#include "Random.h"
#include "Sine.h"
#include "Sprite.h"
#include "WorldManager.h"

namespace {

// The constructor picks an index with % 6, which must follow this list's length.
constexpr const char* CRATE_SPRITES[] = {
    "red-goober", "green-goober", "yellow-goober", "blue-goober", "magenta-goober", "cyan-goober",
};

bool modifierIs(const Modifier* modifier, ModifierKind kind) {
    return modifier != nullptr && modifier->getKind() == kind;
}

}  // namespace

Crate::Crate() {
    state = CrateState::Swinging;
    phase = static_cast<float>((tw::Random::game().next() % 100) / 100.0);

    // The swing follows the normal scroll speed, without the fast-scroll factor.
    const GameController& controller = GameController::getInstance();
    float scroll = controller.getScrollSpeed();
    if (controller.isFastScroll()) {
        scroll /= 4;
    }
    // The first crate finds a scroll of 0 and takes 0.01, 100 steps a swing; without that case the
    // step would be -0.01. At 0.05 it is 0.015, about 67 steps.
    swingStep = scroll == 0.0f ? 0.01f : static_cast<float>(scroll * 0.5 - 0.01);

    (void)setSprite(
        CRATE_SPRITES[tw::Random::game().next() % 6]);  // all six are registered at start-up
    setType("Crate");
    setSolidness(tw::Solidness::PASSABLE);
    const tw::Sprite* sprite = getAnimation().getSprite();
    span = static_cast<float>((sprite != nullptr ? sprite->getWidth() : 0) + 1);
    // Out of the world and out of sight until the first step puts it on its row.
    setPosition(tw::Vector(-10, -10));
}

void Crate::stepMotion() {
    switch (state) {
        case CrateState::Swinging: {
            const Modifier* modifier = GameController::getInstance().getModifier();
            constexpr double pi = 3.141592653589793;
            // 0 at the left end, 1 at the right; both curves are 0 at phase 0 and 1 at 0.5.
            const double sweep = modifierIs(modifier, ModifierKind::Swing)
                                     ? (tw::sine(phase * 2 * pi - pi / 2) + 1) * 0.5
                                     : 1 - std::fabs(std::fmod(phase * 2.0, 2.0) - 1);
            const tw::DisplayManager& display = tw::DisplayManager::getInstance();
            // With 80 columns and a span of 9, x runs from 4.5 to 75.5.
            const double x = (display.getColumnCount() - span) * sweep + span * 0.5;
            // A swinging crate is placed, not moved: it collides with nothing and never leaves.
            setPosition(
                tw::Vector(static_cast<float>(x), static_cast<float>(display.getRowCount() / 4)));
            // Only the increment changes, so the crate does not jump when Speedy comes or goes.
            phase += modifierIs(modifier, ModifierKind::Speedy) ? swingStep * 1.25f : swingStep;
            break;
        }
        case CrateState::Dropping:
            setVelocity(tw::Vector(0, getVelocity().y + 0.1f));
            break;
        case CrateState::Stacked:
            // Read afresh on each step, so that stacked crates keep pace with one another when the
            // speed changes, and stop when the game's end sets it to 0.
            setVelocity(tw::Vector(0, GameController::getInstance().getScrollSpeed()));
            break;
    }
}

void Crate::stack() {
    (void)playSound("crate-stack");
    // Set before the event goes out, so handlers already see a stacked crate; the controller then
    // makes it the top.
    state = CrateState::Stacked;
    const EventStack stacked(this);
    tw::WorldManager::getInstance().onEvent(&stacked);
}

int Crate::eventHandler(const tw::Event* event) {
    const std::string& type = event->getType();
    if (type == tw::EVENT_TYPE_STEP) {
        stepMotion();
        return 1;
    }
    if (type == tw::EVENT_TYPE_KEYBOARD) {
        const auto* keyboard = static_cast<const tw::EventKeyboard*>(event);
        if (keyboard->getAction() != tw::KeyAction::PRESSED ||
            keyboard->getKey() != tw::Key::SPACE || state != CrateState::Swinging ||
            Pause::isPaused()) {
            return 0;
        }
        (void)playSound("crate-drop");
        state = CrateState::Dropping;
        return 1;
    }
    if (type == tw::EVENT_TYPE_COLLISION) {
        if (state != CrateState::Dropping) {
            return 0;
        }
        // Only the pointers are compared: the crate may be either side of the collision.
        const auto* collision = static_cast<const tw::EventCollision*>(event);
        const tw::Object* top = GameController::getInstance().getTop();
        if (collision->getObject1() != top && collision->getObject2() != top) {
            return 0;
        }
        stack();
        return 1;
    }
    if (type == tw::EVENT_TYPE_OUT) {
        GameController& controller = GameController::getInstance();
        // A missed drop or the loss of the top ends the game; lower crates scrolling out are just
        // deleted.
        if (state == CrateState::Dropping || controller.getTop() == this) {
            controller.endGame();
        }
        tw::WorldManager::getInstance().markForDeletion(this);
        return 1;
    }
    return 0;
}
