#include "Autoplayer.h"

#include <cmath>
#include <vector>

#include "Constants.h"
#include "Crate.h"
#include "EventStack.h"
#include "EventStep.h"
#include "GameController.h"
#include "GameDriver.h"
#include "InputManager.h"
#include "Modifier.h"
#include "ObjectList.h"
#include "WorldManager.h"

namespace tw_test {

namespace {

// Long enough for a viewer of the replay to see each screen.
constexpr int SCREEN_STEPS = 45;

const tw::Object* find(const std::string& type) {
    const std::vector<tw::Object*> found = objectsOf(type);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

Autoplayer::Autoplayer(int crates_to_stack, Report& report)
    : crates_to_stack(crates_to_stack), report(report) {
    setType("Autoplayer");
    setSolidness(tw::Solidness::GHOST);
}

int Autoplayer::eventHandler(const tw::Event* event) {
    if (event->getType() == tw::EVENT_TYPE_STEP) {
        step = static_cast<const tw::EventStep*>(event)->getStepCount();
        play();
        return 1;
    }
    if (event->getType() == EVENT_TYPE_STACK) {
        report.stacked++;
    }
    return 0;
}

void Autoplayer::tap(tw::Key key) {
    tw::DemoEvent press;
    press.key = key;
    press.key_action = tw::KeyAction::PRESSED;
    tw::InputManager::getInstance().queueInput(press);
    held = key;
    release_step = step + 2;
}

void Autoplayer::play() {
    if (held != tw::Key::NO_KEY) {
        if (step >= release_step) {
            tw::DemoEvent release;
            release.key = held;
            release.key_action = tw::KeyAction::RELEASED;
            tw::InputManager::getInstance().queueInput(release);
            held = tw::Key::NO_KEY;
        }
        return;
    }
    for (const char* type : {"GameStart", "GameEnd", "PrizeScreen"}) {
        if (find(type) == nullptr) {
            continue;
        }
        if (screen != type) {
            screen = type;
            screen_since = step;
        } else if (step - screen_since >= SCREEN_STEPS) {
            // Back on the start screen after its game, it quits.
            tap(screen == "GameStart" && played ? tw::Key::ESCAPE : tw::Key::SPACE);
            played = played || screen == "GameStart";
            screen.clear();
        }
        return;
    }
    screen.clear();

    const auto* modifier = static_cast<const Modifier*>(find("Modifier"));
    if (modifier != nullptr) {
        report.modifiers.insert(modifier->getLabel());
    }
    // The swinging crate, from where it stood and where it stands now: where it will be
    // when this frame's key arrives, after its move. The key goes on the step closest
    // to the top of the tower, or far from it for the crate meant to miss.
    const tw::ObjectList objects = tw::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        const auto* swinging = dynamic_cast<const Crate*>(objects.at(i));
        if (swinging == nullptr || swinging->getState() != CrateState::Swinging ||
            swinging->getPosition().y < 0) {
            continue;
        }
        const float x = swinging->getPosition().x;
        if (swinging != crate) {
            crate = swinging;
            crate_x = x;
            return;
        }
        const float previous_x = crate_x;
        crate_x = x;
        const float target = GameController::getInstance().getTop()->getPosition().x;
        // A game long enough for modifiers goes on until each kind has come up.
        const bool hit = report.stacked < crates_to_stack ||
                         (crates_to_stack >= 10 && report.modifiers.size() < 3);
        if ((hit && closestStepTo(previous_x, x, target)) ||
            (!hit && std::fabs(nextSwingColumn(previous_x, x) - target) > 25)) {
            tap(tw::Key::SPACE);
        }
        return;
    }
}

}  // namespace tw_test
