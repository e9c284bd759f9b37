/*
 * Drives the game one frame at a time: runFrame() goes through step event, input, update and
 * drawing, and run() repeats it and sleeps off what is left of the frame time. The loop ends
 * through game_over alone. startUp() clears that flag and shutDown() sets it, so run() after a
 * shutdown returns at once until the next startUp().
 */
#include "GameManager.h"

#include <algorithm>
#include <cstdio>

#include "Box.h"
#include "Constants.h"
#include "DisplayManager.h"
#include "EventStep.h"
#include "InputManager.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "utility.h"

namespace tw {

GameManager::GameManager() { setType("GameManager"); }

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

// Only the pointer is kept, so the clock must outlive its use here or be replaced first.
void GameManager::setClock(Clock* new_clock) {
    clock = new_clock != nullptr ? new_clock : &system_clock;
}

int GameManager::startUp() {
    game_over = false;
    paused = false;
    step_count = 0;
    // A failure is only printed, as the log is not started yet.
    if (beginTimerResolution() != 0) {
        std::printf("ERROR in GameManager.startUp(): timeBeginPeriod() failed.\n");
    }
    (void)Manager::startUp();
    LogManager& log = LogManager::getInstance();
    if (log.startUp() != 0) {
        std::printf("WARNING: cannot write %s; the game runs without a log.\n",
                    log.getLogFile().c_str());
    }
    (void)WorldManager::getInstance().startUp();
    DisplayManager& display = DisplayManager::getInstance();
    if (log.isStarted()) {
        (void)display.startUp();
    }
    const Box world(Vector(0, 0), static_cast<float>(display.getColumnCount()),
                    static_cast<float>(display.getRowCount()));
    WorldManager::getInstance().setBoundary(world);
    WorldManager::getInstance().setView(world);
    if (!display.isStarted()) {
        return -1;
    }
    return InputManager::getInstance().startUp();
}

// The reverse of startUp(): what the world's destructors say still reaches the log.
void GameManager::shutDown() {
    // Input goes before the display because its shutdown still calls the display manager.
    InputManager::getInstance().shutDown();
    DisplayManager::getInstance().shutDown();
    WorldManager::getInstance().shutDown();
    LogManager::getInstance().shutDown();
    Manager::shutDown();
    if (endTimerResolution() != 0) {
        std::printf("ERROR in GameManager.shutDown(): timeEndPeriod() failed.\n");
    }
    game_over = true;
}

void GameManager::setGameOver() { game_over = true; }

void GameManager::runFrame() {
    WorldManager& world = WorldManager::getInstance();
    if (!paused) {
        const EventStep step(step_count);
        world.onEvent(&step);
    }
    InputManager::getInstance().pollInput();
    // Asked again after the input: a handler that pauses the game there already stops this frame's
    // update.
    if (!paused) {
        world.update();
    }
    world.draw();
    DisplayManager::getInstance().present();
    if (!game_over) {
        step_count++;
    }
}

void GameManager::run() {
    step_count = 0;
    long long adjustment = 0;
    while (!game_over) {
        const long long frame_start = clock->currentMilliseconds();
        runFrame();

        // A clock reading that went backwards counts as no time, so a frame never
        // sleeps much longer than frame_time.
        const long long loop_time = std::max(0LL, clock->currentMilliseconds() - frame_start);
        // The last sleep's excess is taken off this one. With 10 ms of work the plan is 33 - 0 -
        // 10 = 23; if that sleep takes 25, adjustment becomes 2 and the next plan is 33 - 2 - 10 =
        // 21. A sleep that is too short or switched off carries nothing over.
        const long long planned_sleep = std::max(0LL, frame_time - adjustment - loop_time);
        const long long before_sleep = clock->currentMilliseconds();
        if (frame_sleep) {
            clock->sleep(static_cast<int>(planned_sleep));
        }
        const long long actual_sleep = clock->currentMilliseconds() - before_sleep;
        adjustment = std::max(0LL, actual_sleep - planned_sleep);
    }
}

}  // namespace tw
