#include "GameDriver.h"

#include <cmath>
#include <filesystem>

#include "Assets.h"
#include "Crate.h"
#include "DisplayManager.h"
#include "DisplayWindow.h"
#include "EventStep.h"
#include "GameController.h"
#include "GameManager.h"
#include "GameStart.h"
#include "ObjectList.h"
#include "Retries.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "XServer.h"

namespace tw_test {

namespace {

namespace fs = std::filesystem;

// Columns between a dropped crate and the middle of the top that miss even the tower base.
constexpr float MISSING = 20.0f;

// A new crate is first seen where it was made, off the world; its swing from the second sighting
// on.
constexpr int SWING_SIGHTINGS = 3;

constexpr int SWING_LIMIT = 400;
constexpr int FALL_LIMIT = 200;

}  // namespace

std::vector<tw::Object*> objectsOf(const std::string& type) {
    const tw::ObjectList objects = tw::WorldManager::getInstance().getObjects();
    std::vector<tw::Object*> found;
    for (int i = 0; i < objects.getCount(); i++) {
        if (objects.at(i)->getType() == type) {
            found.push_back(objects.at(i));
        }
    }
    return found;
}

GameDriver::GameDriver() {
    if (privateDisplay().display().empty()) {
        return;
    }
    for (const char* item : GAME_DATA) {
        fs::create_symlink(fs::path(TW_RUN_DIR) / item, fs::path(run_dir.path()) / item);
    }
    (void)tw::GameManager::getInstance().startUp();
    running = true;
    if (tw::DisplayWindow::of(tw::DisplayManager::getInstance()) == nullptr ||
        loadResources() != 0) {
        return;
    }
    new GameStart;
    new Retries;
    ready = true;
}

GameDriver::~GameDriver() {
    shutDown();
}

void GameDriver::shutDown() {
    if (running) {
        tw::GameManager::getInstance().shutDown();
        running = false;
    }
}

void GameDriver::press(tw::Key key) {
    queued.push_back(QueuedKey{key, tw::KeyAction::PRESSED});
}

void GameDriver::release(tw::Key key) {
    queued.push_back(QueuedKey{key, tw::KeyAction::RELEASED});
}

void GameDriver::tap(tw::Key key) {
    press(key);
    release(key);
}

void GameDriver::frame() {
    tw::WorldManager& world = tw::WorldManager::getInstance();
    const tw::GameManager& game = tw::GameManager::getInstance();
    const tw::EventStep step(frame_count++);
    if (!game.isPaused()) {
        (void)world.onEvent(&step);
    }
    std::vector<QueuedKey> keys;
    keys.swap(queued);
    for (const QueuedKey& queued_key : keys) {
        tw::EventKeyboard event;
        event.setKey(queued_key.key);
        event.setAction(queued_key.action);
        (void)world.onEvent(&event);
    }
    if (!game.isPaused()) {
        world.update();
    }
    world.draw();
    tw::DisplayManager::getInstance().present();
    watchSwing();
}

void GameDriver::frames(int count) {
    for (int i = 0; i < count; i++) {
        frame();
    }
}

bool GameDriver::frameUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; i++) {
        frame();
        if (done()) {
            return true;
        }
    }
    return false;
}

int GameDriver::count(const std::string& type) const {
    return static_cast<int>(objectsOf(type).size());
}

Crate* GameDriver::playingCrate() const {
    Crate* playing = nullptr;
    for (tw::Object* object : objectsOf("Crate")) {
        auto* crate = static_cast<Crate*>(object);
        if (crate->getState() != CrateState::Stacked) {
            playing = crate;
        }
    }
    return playing;
}

// The controller keeps Object's type, so it is told apart by its class.
GameController* GameDriver::controller() const {
    const tw::ObjectList objects = tw::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        if (auto* found = dynamic_cast<GameController*>(objects.at(i))) {
            return found;
        }
    }
    return nullptr;
}

Retries* GameDriver::retries() const {
    return find<Retries>("Retries");
}

bool GameDriver::hasEnded() const {
    const GameController* game = controller();
    return game != nullptr && game->isGameEnded();
}

void GameDriver::watchSwing() {
    const Crate* crate = playingCrate();
    if (crate == nullptr || crate->getState() != CrateState::Swinging) {
        watched_id = -1;
        sightings = 0;
        return;
    }
    if (crate->getId() != watched_id) {
        watched_id = crate->getId();
        sightings = 0;
    }
    previous_x = last_x;
    last_x = crate->getPosition().x;
    sightings++;
}

bool GameDriver::overTop() const {
    const GameController* game = controller();
    return sightings >= SWING_SIGHTINGS && game != nullptr && !game->isGameEnded() &&
           closestStepTo(previous_x, last_x, game->getTop()->getPosition().x);
}

bool GameDriver::stackCrate() {
    const int stacked = controller()->getCrateCount();
    if (!frameUntil([this] { return overTop(); }, SWING_LIMIT)) {
        return false;
    }
    press(tw::Key::SPACE);
    frame();
    release(tw::Key::SPACE);
    return landCrate(stacked);
}

bool GameDriver::landCrate(int stacked) {
    frameUntil([&] { return hasEnded() || controller()->getCrateCount() > stacked; }, FALL_LIMIT);
    return !hasEnded() && controller()->getCrateCount() > stacked;
}

void GameDriver::loseGame() {
    const float top_x = controller()->getTop()->getPosition().x;
    frameUntil(
        [&] {
            return sightings >= SWING_SIGHTINGS &&
                   std::fabs(nextSwingColumn(previous_x, last_x) - top_x) > MISSING;
        },
        SWING_LIMIT);
    press(tw::Key::SPACE);
    frame();
    release(tw::Key::SPACE);
    frameUntil([this] { return hasEnded(); }, FALL_LIMIT);
}

void GameDriver::startGame() {
    release(tw::Key::SPACE);
    frame();
}

float nextSwingColumn(float previous_x, float x) {
    return x + (x - previous_x);
}

bool closestStepTo(float previous_x, float x, float column) {
    return std::fabs(nextSwingColumn(previous_x, x) - column) <= std::fabs(x - previous_x) / 2;
}

std::string spriteOf(const tw::Object* object) {
    const tw::Sprite* sprite = object->getAnimation().getSprite();
    return sprite != nullptr ? sprite->getLabel() : "";
}

}  // namespace tw_test
