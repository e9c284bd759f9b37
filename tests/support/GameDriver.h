#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "TestSupport.h"

namespace tw {
class Object;
}
class Crate;
class GameController;
class Retries;

namespace tw_test {

// The world's objects of one type, in creation order.
std::vector<tw::Object*> objectsOf(const std::string& type);

// The whole game in this process, as the program's entry sets it up: the engine's
// managers started on a private X server (80 x 24 cells), the real assets loaded from
// a scratch run directory, the start screen and the cash display. Frames are stepped
// one at a time in the game loop's order and without its sleep: the step event, the
// keys queued since the last frame (delivered one event each, in order, as the input
// manager delivers them), the world update, the drawing and the present; while the
// game manager is paused, without the step event and the update.
class GameDriver {
public:
    GameDriver();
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

    // GameManager::shutDown, which deletes every object in the world.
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

    // The scripted player. True when a crate dropped in the next frame lands nearer the
    // middle of the top than on any other frame of its pass.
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
    // The swinging crate's last two places, to see where it goes.
    void watchSwing();

    ScratchDir run_dir;
    bool ready = false;
    bool running = false;
    struct QueuedKey {
        tw::Key key;
        tw::KeyAction action;
    };
    std::vector<QueuedKey> queued;
    int frame_count = 0;
    int watched_id = -1;
    float last_x = 0.0f;
    float previous_x = 0.0f;
    int sightings = 0;
};

// The scripted players' aim, from the swinging crate's last two columns: where its next
// step takes it, and whether that step is the one of its pass that comes closest to the
// column.
float nextSwingColumn(float previous_x, float x);
bool closestStepTo(float previous_x, float x, float column);

// The label of the object's sprite, or "" without one.
std::string spriteOf(const tw::Object* object);

}  // namespace tw_test
