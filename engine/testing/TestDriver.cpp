/*
 * Drives the engine's singleton managers without a window, so a test can feed keys in and read the
 * screen back as text. Input goes into a script queue that the input manager reads, and runUntil()
 * is the one place where frames run; runFrames() is built on it. The grid readers all go through
 * the display manager's headless cells.
 */
#include "TestDriver.h"

#include "DisplayManager.h"
#include "GameManager.h"
#include "InputManager.h"

namespace tw {

TestDriver::TestDriver() {
    // Headless mode has to be set before startUp(), so that the engine starts without a window.
    DisplayManager::getInstance().setHeadless(true);
    started = GameManager::getInstance().startUp() == 0;
    if (started) {
        InputManager::getInstance().setSource(&script);
    }
}

TestDriver::~TestDriver() {
    GameManager::getInstance().shutDown();
    DisplayManager::getInstance().setHeadless(false);
}

void TestDriver::press(Key key) {
    script.queueKey(key, KeyAction::PRESSED);
}

void TestDriver::release(Key key) {
    script.queueKey(key, KeyAction::RELEASED);
}

void TestDriver::tap(Key key) {
    press(key);
    // Held back until a frame has run; queued now, the release would join the press in the same
    // frame.
    releases.push_back(key);
}

void TestDriver::queue(const DemoEvent& event) {
    script.queue(event);
}

int TestDriver::runFrames(int count) {
    int run = 0;
    (void)runUntil(
        [&run] {
            run++;
            return false;
        },
        count);
    return run;
}

bool TestDriver::runUntil(const std::function<bool()>& done, int most) {
    GameManager& game = GameManager::getInstance();
    // Game over is tested before a frame, so done() is still asked about the frame that ended the
    // game. After a failed start no frame runs.
    for (int i = 0; started && i < most && !game.getGameOver(); i++) {
        game.runFrame();
        for (const Key key : releases) {
            release(key);
        }
        releases.clear();
        if (done()) {
            return true;
        }
    }
    return false;
}

const CellGrid& TestDriver::getGrid() const {
    return DisplayManager::getInstance().getHeadlessCells();
}

std::string TestDriver::getRow(int row) const {
    return getGrid().rowText(row);
}

std::string TestDriver::getRowColors(int row) const {
    return getGrid().rowColors(row);
}

std::string TestDriver::getScreen() const {
    std::string screen;
    for (int row = 0; row < getGrid().getRowCount(); row++) {
        screen += getRow(row) + "\n";
    }
    return screen;
}

bool TestDriver::shows(const std::string& text) const {
    return getScreen().find(text) != std::string::npos;
}

}  // namespace tw
