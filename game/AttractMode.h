#pragma once

#include <string>
#include <vector>

#include "Demo.h"
#include "GameController.h"
#include "Object.h"
#include "Random.h"

// Left alone on the start screen for IDLE_STEPS, the game plays one of its demos by
// itself under a "DEMO" banner, each in turn; any key, or the demo's end, brings the
// start screen back, the key otherwise ignored. The show is free (no cash), is never
// recorded and leaves no trace in the player's game: it draws its random numbers from
// a sequence of its own and puts back what the game controller carries between games.
class AttractMode : public tw::Object {
public:
    // About 30 seconds of 33 ms frames.
    static constexpr int IDLE_STEPS = 910;

    // The demos, read now; those that cannot be read are left out (the demo reader has
    // said why), and without any the start screen just waits.
    explicit AttractMode(const std::vector<std::string>& demo_files);
    ~AttractMode() override;

    // True while a show plays.
    static bool isShowing();

    int eventHandler(const tw::Event* event) override;
    int draw() override { return 0; }

private:
    void begin(int step);
    void play(int step);
    void finish();
    // The player's key ends the show; its release is taken too, so that the key does
    // nothing on the start screen that comes back.
    void finish(const tw::DemoEvent& key);

    std::vector<tw::Demo> demos;
    size_t next_demo = 0;
    int idle_steps = 0;

    // While showing:
    const tw::Demo* demo = nullptr;
    size_t next_event = 0;
    int first_step = 0;
    tw::Random players_random;
    tw::Key ending_key = tw::Key::NO_KEY;
    bool had_controller = false;
    GameController::Carried carried;
};
