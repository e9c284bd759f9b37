#pragma once

#include "Clock.h"
#include "Manager.h"

namespace tw {

// Brings the engine up, runs the 33 ms frame loop and brings it down again.
// startUp() starts the log, world, display and (when the display started) input
// managers and sizes the world to the display's cells; -1 when the display (which says
// why) or the input did not start, as nothing can be played then. A log that cannot be
// written only warns.
// shutDown() stops them in the reverse order and sets game over. Called by main().
class GameManager : public Manager {
public:
    // The one game manager.
    static GameManager& getInstance();

    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Frames until game over: each one runFrame(), then a sleep to the end of the frame.
    void run();
    // Exactly one frame of run(), without its sleep: step event, input, world update,
    // draw, present. The step count then moves on, unless the frame set game over.
    void runFrame();
    // While paused, a frame sends no step event and leaves the world as it is (nothing
    // moves, no animation runs, nothing is deleted); input, drawing and the step count
    // go on.
    void setPaused(bool new_paused) { paused = new_paused; }
    bool isPaused() const { return paused; }
    // The current frame still finishes; then run() returns.
    void setGameOver();
    bool getGameOver() const { return game_over; }
    // The frame's target length in milliseconds: 33.
    int getFrameTime() const { return frame_time; }
    // The count the current frame's step event carries: 0 in the first frame after
    // startUp() and in the first frame of run().
    int getStepCount() const { return step_count; }

    // Without the sleep, frames follow each other as fast as they are made, e.g. to
    // replay a demo; the game plays out the same, frame for frame.
    void setFrameSleep(bool sleeping) { frame_sleep = sleeping; }

    // Null restores the steady system clock. The clock is not owned.
    void setClock(Clock* new_clock);

private:
    GameManager();

    bool game_over = false;
    bool paused = false;
    int frame_time = 33;
    int step_count = 0;
    bool frame_sleep = true;
    Clock system_clock;
    Clock* clock = &system_clock;
};

}  // namespace tw
