#include "ScriptedPlayer.h"

#include <cmath>
#include <vector>

#include "Constants.h"
#include "Crate.h"
#include "EventStack.h"
#include "EventStep.h"
#include "GameController.h"
#include "GameDriver.h"
#include "Modifier.h"
#include "ScriptInputSource.h"

namespace tw_test {

namespace {

// Long enough for a viewer of the replay to see each screen.
constexpr int SCREEN_STEPS = 45;
// Columns beside the middle of the top where the crate meant to miss is dropped.
constexpr float MISSING = 25.0f;

const tw::Object* find(const std::string& type) {
    const std::vector<tw::Object*> found = objectsOf(type);
    return found.empty() ? nullptr : found.front();
}

// The crate swinging on its row, or null: a new crate is first made off the world.
const Crate* swingingCrate() {
    const Crate* crate = playingCrateOf();
    return crate != nullptr && crate->getState() == CrateState::Swinging &&
                   crate->getPosition().y >= 0
               ? crate
               : nullptr;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(tw::ScriptInputSource& keys) : keys(keys) {
    setType("ScriptedPlayer");
    setSolidness(tw::Solidness::GHOST);
}

void ScriptedPlayer::playGame(int crates, Report& game_report) {
    crates_to_stack = crates;
    report = &game_report;
}

bool ScriptedPlayer::nextColumn(float& column, float& step_length) const {
    const Crate* crate = swingingCrate();
    if (crate == nullptr || crate->getId() != seen_id) {
        return false;
    }
    const float x = crate->getPosition().x;
    step_length = std::fabs(x - seen_x);
    column = x + (x - seen_x);
    return true;
}

// The step of its pass that comes closest to the top: nearer than half a step.
bool ScriptedPlayer::overTop() const {
    const GameController* game = runningController();
    float column = 0.0f;
    float step_length = 0.0f;
    return game != nullptr && !game->isGameEnded() && nextColumn(column, step_length) &&
           std::fabs(column - game->getTop()->getPosition().x) <= step_length / 2;
}

bool ScriptedPlayer::wideOfTop(float columns) const {
    const GameController* game = runningController();
    float column = 0.0f;
    float step_length = 0.0f;
    return game != nullptr && !game->isGameEnded() && nextColumn(column, step_length) &&
           std::fabs(column - game->getTop()->getPosition().x) > columns;
}

int ScriptedPlayer::eventHandler(const tw::Event* event) {
    if (event->getType() == tw::EVENT_TYPE_STEP) {
        step = static_cast<const tw::EventStep*>(event)->getStepCount();
        // Before the crates' own steps, it stands where the last frame left it.
        if (report != nullptr) {
            play();
        }
        const Crate* crate = swingingCrate();
        seen_id = crate != nullptr ? crate->getId() : -1;
        seen_x = crate != nullptr ? crate->getPosition().x : 0.0f;
        return 1;
    }
    if (event->getType() == EVENT_TYPE_STACK && report != nullptr) {
        report->stacked++;
    }
    return 0;
}

void ScriptedPlayer::tap(tw::Key key) {
    keys.queueKey(key, tw::KeyAction::PRESSED);
    held = key;
    release_step = step + 2;
}

void ScriptedPlayer::play() {
    if (held != tw::Key::NO_KEY) {
        if (step >= release_step) {
            keys.queueKey(held, tw::KeyAction::RELEASED);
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
        report->modifiers.insert(modifier->getLabel());
    }
    // A game long enough for modifiers goes on until each kind has come up.
    const bool hit = report->stacked < crates_to_stack ||
                     (crates_to_stack >= 10 && report->modifiers.size() < 3);
    if (hit ? overTop() : wideOfTop(MISSING)) {
        tap(tw::Key::SPACE);
    }
}

}  // namespace tw_test
