#pragma once

#include <set>
#include <string>

#include "DemoEvent.h"
#include "Object.h"

namespace tw_test {

// A scripted player inside the program. It presses keys through the input manager's
// queue, as the keyboard would, so a recording writes them down: it starts one game,
// drops every crate when it will be over the top of the tower until it has stacked
// what it was told (and, from ten crates on, until all three modifiers have come up),
// lets the next one miss, moves on through the end and prize
// screens and quits from the start screen.
class Autoplayer : public tw::Object {
public:
    struct Report {
        int stacked = 0;
        std::set<std::string> modifiers;  // the labels of those that came up
    };

    // The report outlives the player, whom the world deletes at shut-down.
    Autoplayer(int crates_to_stack, Report& report);

    int eventHandler(const tw::Event* event) override;
    int draw() override { return 0; }

private:
    void tap(tw::Key key);
    void play();

    int crates_to_stack;
    Report& report;
    int step = 0;
    int release_step = -1;
    tw::Key held = tw::Key::NO_KEY;
    // When the current screen came up: each is shown a while before moving on.
    std::string screen;
    int screen_since = 0;
    bool played = false;
    const tw::Object* crate = nullptr;
    float crate_x = 0.0f;
};

}  // namespace tw_test
