#pragma once

#include <functional>
#include <string>
#include <vector>

#include <tallowick/CellGrid.h>
#include <tallowick/DemoEvent.h>
#include <tallowick/EventKeyboard.h>
#include <tallowick/ScriptInputSource.h>

namespace tw {

// Plays a game's frames headless for its tests: the engine started without a window,
// keys queued as a player would press them, and each frame's grid read back as text
// and colour letters. One driver at a time (the managers are the process's own): make
// it, then the game's first objects, then run frames.
//
//     tw::TestDriver driver;
//     new MyGame;
//     driver.tap(tw::Key::SPACE);
//     driver.runFrames(10);
//     EXPECT_TRUE(driver.shows("Score 0"));
class TestDriver {
public:
    // Starts the game manager headless (the log file as the game manager names it,
    // "tallowick.log" unless set before) and reads input from the driver's queue.
    TestDriver();
    // Shuts the engine down: every object goes, the display is no longer headless.
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // True when the engine started.
    bool isStarted() const { return started; }

    // The key goes down in the next frame and stays down until released.
    void press(Key key);
    // The key goes up in the next frame.
    void release(Key key);
    // The key goes down in the next frame and up in the one after: a quick tap.
    void tap(Key key);
    // Any input for the next frame, e.g. a mouse click or a close request.
    void queue(const DemoEvent& event);

    // Runs that many frames, fewer when the game ends first; the frames run.
    int runFrames(int count);
    // Runs frames until `done` says so after a frame, the game ends or `most` frames
    // have run; true when `done` said so.
    bool runUntil(const std::function<bool()>& done, int most);

    // The last frame's grid, as a player would see it in the terminal.
    const CellGrid& getGrid() const;
    // One row of the last frame, 80 characters, blanks as spaces.
    std::string getRow(int row) const;
    // One row's colour letters (CellGrid::rowColors(): "krgybmcw", '.' for blank).
    std::string getRowColors(int row) const;
    // Every row of the last frame, each followed by a line feed.
    std::string getScreen() const;
    // True when some row of the last frame holds the text.
    bool shows(const std::string& text) const;

private:
    ScriptInputSource script;
    std::vector<Key> releases;
    bool started = false;
};

}  // namespace tw
