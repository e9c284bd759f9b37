#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "ScriptInputSource.h"
#include "TestSupport.h"

namespace tw {
class Object;
}
class Crate;
class GameController;
class Retries;

namespace tw_test {

class ScriptedPlayer;

// The world's objects of one type, in creation order.
std::vector<tw::Object*> objectsOf(const std::string& type);
// The controller, without creating one before the first game.
GameController* runningController();
// The crate still swinging or dropping, or null.
Crate* playingCrateOf();

// The whole game in this process, as the program's entry sets it up: the engine's
// managers started (80 x 24 cells), headless or on a private X server, the real assets
// loaded from a scratch run directory, the start screen and the cash display, and the
// scripted player. Frames are the game loop's own (GameManager::runFrame, without the
// sleep), with the keys queued since the last frame as their input.
class GameDriver {
public:
    enum class Screen : int {
        NONE = 0,    // headless: the rules play out the same without a picture
        WINDOW = 1,  // for the tests that read the picture back
    };

    explicit GameDriver(Screen screen = Screen::NONE);
    // Shuts the engine down unless the test already has.
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // False when the display or the assets did not come up; nothing else works then.
    bool isReady() const { return ready; }

    void press(tw::Key key);
    void release(tw::Key key);
    // Both, in one frame.
    void tap(tw::Key key);

    void frame();
    void frames(int count);
    // Frames until `done` holds after one; false when it still did not after `limit`.
    bool frameUntil(const std::function<bool()>& done, int limit);
    int frameCount() const { return frame_count; }

    // GameManager::shutDown, which deletes every object in the world and closes the
    // window, and the resource manager's.
    void shutDown();

    int count(const std::string& type) const;
    // The first object of the type, or null.
    template <class T>
    T* find(const std::string& type) const {
        const std::vector<tw::Object*> found = objectsOf(type);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    // The crate still swinging or dropping, or null.
    Crate* playingCrate() const;
    // The controller, without creating one before the first game.
    GameController* controller() const;
    Retries* retries() const;
    bool hasEnded() const;

    // The scripted player's aim: true when a crate dropped in the next frame lands
    // nearer the middle of the top than on any other frame of its pass.
    bool overTop() const;
    // Waits for the crate to come over the top, drops it and lets it fall: true when it
    // stacked, false when the game ended instead.
    bool stackCrate();
    // Frames while a dropped crate falls, from `stacked` crates in the tower: true when it
    // stacked, false when the game ended instead.
    bool landCrate(int stacked);
    // Drops the crate where it misses the top and frames until the end screen is up.
    void loseGame();
    // Space released on the start screen.
    void startGame();

private:
    ScratchDir run_dir;
    tw::ScriptInputSource keys;
    // The world's, until the shut-down deletes it.
    ScriptedPlayer* player = nullptr;
    bool ready = false;
    bool running = false;
    int frame_count = 0;
};

// The label of the object's sprite, or "" without one.
std::string spriteOf(const tw::Object* object);

}  // namespace tw_test
