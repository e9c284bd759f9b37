#include "GameController.h"

#include "AttractMode.h"
#include "Audio.h"
#include "BackgroundObject.h"
#include "Constants.h"
#include "Crate.h"
#include "DisplayManager.h"
#include "EventStack.h"
#include "EventStart.h"
#include "FastScrollBar.h"
#include "GameEnd.h"
#include "GameManager.h"
#include "Modifier.h"
#include "ObjectList.h"
#include "Pause.h"
#include "Points.h"
#include "PrizeScreen.h"
#include "Random.h"
#include "Results.h"
#include "Screen.h"
#include "ShakeController.h"
#include "TowerBase.h"
#include "Warning.h"
#include "WorldManager.h"

namespace {
// The world owns the controller like every other object; its destructor clears this,
// so nothing can reach a controller that the world's shut-down has deleted.
GameController* instance = nullptr;
}  // namespace

GameController::GameController() : shaker(new ShakeController) {}

GameController::~GameController() {
    instance = nullptr;
}

GameController& GameController::getInstance() {
    if (instance == nullptr) {
        instance = new GameController;
    }
    return *instance;
}

GameController* GameController::find() {
    return instance;
}

void GameController::forgetPieces() {
    top = nullptr;
    points = nullptr;
    modifier = nullptr;
}

void GameController::startGame() {
    scrollSpeed = 0.0f;
    crateCount = 0;
    fastScroll = false;
    gameEnded = false;

    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    auto* base = new TowerBase;
    base->setPosition(tw::Vector(static_cast<float>(display.getColumnCount() / 2),
                                 static_cast<float>(display.getRowCount() - 2)));
    top = base;
    points = new Points;
    music = startMusic("game-music");
    modifier = nullptr;

    const EventStart start;
    tw::WorldManager::getInstance().onEvent(&start);

    new Warning;
    new FastScrollBar;
    new Crate;
}

void GameController::nextCrate() {
    scrollSpeed = scrollSpeed == 0.0f ? 0.05f : static_cast<float>(scrollSpeed + 0.001);
    crateCount++;
    // The tenth crate always brings one; after that, a one-in-five chance while none is up.
    if (crateCount == 10 ||
        (crateCount > 10 && modifier == nullptr && tw::Random::game().next() % 5 == 0)) {
        startModifier();
    }
    shaker->shake(ShakeAxis::Vertical, 0.3f, 0.8f);
    new Crate;
}

void GameController::startModifier() {
    int kind = tw::Random::game().next() % 3;
    while (kind == lastModifierKind) {
        kind = tw::Random::game().next() % 3;
    }
    lastModifierKind = kind;
    const int duration = tw::Random::game().next() % 300 + 150;
    modifier = new Modifier(static_cast<ModifierKind>(kind), duration);
}

void GameController::endGame() {
    stopMusic(music);
    shaker->shake(ShakeAxis::Horizontal, 1.0f, 0.9f);
    // A crate that still swung when the top scrolled out can be dropped under the end
    // screen and miss as well: it explodes too, but the game has only one end.
    if (gameEnded) {
        (void)playSound("crate-explode");
        return;
    }
    gameEnded = true;
    const int final_points = points != nullptr ? points->getValue() : 0;
    // The attract mode's game is a show, not one of the run's games.
    if (!AttractMode::isShowing()) {
        Results::getInstance().addGame(final_points, PrizeScreen::prizeFor(final_points));
    }
    auto* end = new GameEnd;
    scrollSpeed = 0.0f;
    end->setFinalPoints(final_points);
}

GameController::Carried GameController::getCarried() const {
    return Carried{gameEnded, lastModifierKind};
}

void GameController::setCarried(const Carried& carried) {
    gameEnded = carried.gameEnded;
    lastModifierKind = carried.lastModifierKind;
}

void GameController::stepGame() {
    const tw::DisplayManager& display = tw::DisplayManager::getInstance();
    const int half = display.getRowCount() / 2;
    const float y = top->getPosition().y;
    if (y <= static_cast<float>(half) && !fastScroll) {
        scrollSpeed = scrollSpeed * 4;
        fastScroll = true;
    } else if (y > static_cast<float>(half) && fastScroll) {
        scrollSpeed = scrollSpeed * 0.25f;
        fastScroll = false;
    }

    if (tw::Random::game().next() % 50 == 0) {
        const bool planet = crateCount >= 20 && tw::Random::game().next() % 10 == 0;
        auto* scenery = new BackgroundObject(
            static_cast<int>(planet ? BackgroundKind::Planet : BackgroundKind::Star));
        if (scrollSpeed == 0.0f) {
            retireWaitingScenery(scenery);
        }
    }
}

// Until the first crate stacks nothing scrolls, and the scenery waits above the screen
// where it was made, however long the player waits. One a column is all of it that
// can ever be seen: the newest takes the place of an older one in its column, so the
// world does not fill up with scenery that is never seen.
void GameController::retireWaitingScenery(const tw::Object* newest) {
    tw::WorldManager& world = tw::WorldManager::getInstance();
    const tw::ObjectList objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        tw::Object* other = objects.at(i);
        if (other != newest && other->getType() == newest->getType() &&
            other->getPosition() == newest->getPosition()) {
            world.markForDeletion(other);
        }
    }
}

int GameController::eventHandler(const tw::Event* event) {
    const std::string& type = event->getType();
    if (type == tw::EVENT_TYPE_STEP) {
        if (!gameEnded) {
            stepGame();
        }
        return 1;
    }
    if (type == EVENT_TYPE_STACK) {
        top = static_cast<const EventStack*>(event)->getCrate();
        nextCrate();
        return 1;
    }
    if (type == tw::EVENT_TYPE_KEYBOARD) {
        if (releasedKey(event) == tw::Key::ESCAPE) {
            tw::GameManager::getInstance().setGameOver();
        }
        const auto* keyboard = static_cast<const tw::EventKeyboard*>(event);
        if (!gameEnded && keyboard->getAction() == tw::KeyAction::PRESSED &&
            keyboard->getKey() == tw::Key::P) {
            Pause::toggle(music);
        }
        return 1;
    }
    return 0;
}
