/*
 * Plays the whole game inside the test process, one game loop frame at a time. The constructor
 * brings the engine up and adds the start screen, the cash display and the scripted player;
 * startGame() then begins a game in which stackCrate() and loseGame() drop crates. Key calls only
 * queue input, which the next frame() takes in, so a key has no effect until a frame runs. Queries
 * look objects up in the world afresh, and the scripted player is the one object kept by pointer,
 * until shutDown() clears it.
 */
#include "GameDriver.h"

#include <filesystem>

#include "Assets.h"
#include "Crate.h"
#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "GameController.h"
#include "GameManager.h"
#include "GameStart.h"
#include "InputManager.h"
#include "ObjectList.h"
#include "Random.h"
#include "ResourceManager.h"
#include "Retries.h"
#include "ScriptedPlayer.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "XServer.h"

namespace tw_test {

namespace {

namespace fs = std::filesystem;

// Columns between a dropped crate and the middle of the top that miss even the tower base.
constexpr float MISSING = 20.0f;

// These two limits count frames, not time, and cap each wait so that a crate that never comes into
// place or never lands cannot hang a test.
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

// The controller keeps Object's type, so it is told apart by its class.
GameController* runningController() {
    const tw::ObjectList objects = tw::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        if (auto* found = dynamic_cast<GameController*>(objects.at(i))) {
            return found;
        }
    }
    return nullptr;
}

// Keeps the last crate that is not Stacked, so if there were two such crates the later one in the
// list would win.
Crate* playingCrateOf() {
    Crate* playing = nullptr;
    for (tw::Object* object : objectsOf("Crate")) {
        auto* crate = static_cast<Crate*>(object);
        if (crate->getState() != CrateState::Stacked) {
            playing = crate;
        }
    }
    return playing;
}

GameDriver::GameDriver(Screen screen) {
    // Every game of a process plays as the first would: the same numbers from the start.
    tw::Random::game() = tw::Random();
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    display.setHeadless(screen == Screen::NONE);
    if (screen == Screen::WINDOW && privateDisplay().display().empty()) {
        return;
    }
    for (const char* item : GAME_DATA) {
        fs::create_symlink(fs::path(TW_RUN_DIR) / item, fs::path(run_dir.path()) / item);
    }
    tw::InputManager::getInstance().setSource(&keys);
    // Set before startUp(), so that shutDown() also cleans up after a start that fails halfway.
    // The early return above leaves it false, and shutDown() then does nothing.
    running = true;
    if (tw::GameManager::getInstance().startUp() != 0 || loadResources() != 0) {
        return;
    }
    // Neither pointer is kept: the objects belong to the world, where retries() finds its one
    // again by type.
    new GameStart;
    new Retries;
    player = new ScriptedPlayer(keys);
    ready = true;
}

GameDriver::~GameDriver() {
    shutDown();
}

// The running flag makes a second call harmless, so a test may shut down early and the destructor
// still call this.
void GameDriver::shutDown() {
    if (running) {
        tw::GameManager::getInstance().shutDown();
        tw::ResourceManager::getInstance().shutDown();
        tw::DisplayManager::getInstance().setHeadless(false);
        // The world has deleted the player by now; null makes overTop() and the wait in loseGame()
        // answer false instead of reaching a deleted object.
        player = nullptr;
        running = false;
    }
}

void GameDriver::press(tw::Key key) {
    keys.queueKey(key, tw::KeyAction::PRESSED);
}

void GameDriver::release(tw::Key key) {
    keys.queueKey(key, tw::KeyAction::RELEASED);
}

void GameDriver::tap(tw::Key key) {
    press(key);
    release(key);
}

void GameDriver::frame() {
    tw::GameManager::getInstance().runFrame();
    frame_count++;
}

void GameDriver::frames(int count) {
    for (int i = 0; i < count; i++) {
        frame();
    }
}

// Runs a frame before each check, so a condition that already holds still costs one frame, and a
// limit of 0 returns false without running any.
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
    return playingCrateOf();
}

GameController* GameDriver::controller() const {
    return runningController();
}

Retries* GameDriver::retries() const {
    return find<Retries>("Retries");
}

bool GameDriver::hasEnded() const {
    const GameController* game = controller();
    return game != nullptr && game->isGameEnded();
}

bool GameDriver::overTop() const {
    return player != nullptr && player->overTop();
}

// Needs a game in progress, since it reads the controller's count straight away. The count is
// taken before the drop, so that landCrate() can tell the new crate from those already stacked.
bool GameDriver::stackCrate() {
    const int stacked = controller()->getCrateCount();
    if (!frameUntil([this] { return overTop(); }, SWING_LIMIT)) {
        return false;
    }
    press(tw::Key::SPACE);
    frame();
    // Queued after the press has had its own frame, so the release is input for the first frame of
    // landCrate().
    release(tw::Key::SPACE);
    return landCrate(stacked);
}

bool GameDriver::landCrate(int stacked) {
    frameUntil([&] { return hasEnded() || controller()->getCrateCount() > stacked; }, FALL_LIMIT);
    // Asks again rather than using frameUntil()'s result, which is true for either outcome. From 3
    // crates, a count of 4 with the game still on gives true; an ended game, or 3 crates after
    // FALL_LIMIT frames, gives false.
    return !hasEnded() && controller()->getCrateCount() > stacked;
}

void GameDriver::loseGame() {
    frameUntil([this] { return player != nullptr && player->wideOfTop(MISSING); }, SWING_LIMIT);
    press(tw::Key::SPACE);
    frame();
    release(tw::Key::SPACE);
    frameUntil([this] { return hasEnded(); }, FALL_LIMIT);
}

void GameDriver::startGame() {
    release(tw::Key::SPACE);
    frame();
}

std::string spriteOf(const tw::Object* object) {
    const tw::Sprite* sprite = object->getAnimation().getSprite();
    return sprite != nullptr ? sprite->getLabel() : "";
}

}  // namespace tw_test
