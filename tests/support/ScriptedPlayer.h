#pragma once

#include <set>
#include <string>

#include "EventKeyboard.h"
#include "Object.h"

namespace tw {
class ScriptInputSource;
}

namespace tw_test {

// The one scripted player of the in-process tests: it watches the swinging crate every
// step and aims from its last two columns. Asked between frames, overTop() and
// wideOfTop() tell whether Space pressed for the next frame drops the crate onto the
// top or far beside it; the game driver presses on that. Given a game to play, it
// plays a whole one itself through the script source, as the keyboard would, so a
// recording writes it down: it starts a game, drops every crate over the top until it
// has stacked what it was told (and, from ten crates on, until all three modifiers have
// come up), lets the next one miss, moves on through the end and prize screens and
// quits from the start screen.
class ScriptedPlayer : public tw::Object {
public:
    struct Report {
        int stacked = 0;
        std::set<std::string> modifiers;  // the labels of those that came up
    };

    // The keys go to the script source, which the caller keeps as the input manager's.
    explicit ScriptedPlayer(tw::ScriptInputSource& keys);

    // Plays a whole game by itself from now on. The report outlives the player, whom the
    // world deletes at shut-down.
    void playGame(int crates_to_stack, Report& game_report);

    bool overTop() const;
    // True when a crate dropped in the next frame lands more than `columns` beside the
    // middle of the top.
    bool wideOfTop(float columns) const;

    int eventHandler(const tw::Event* event) override;
    int draw() override { return 0; }

private:
    // Where the swinging crate's next step takes it, from its last two columns; false
    // until it has been seen on its row twice.
    bool nextColumn(float& column, float& step_length) const;
    void tap(tw::Key key);
    void play();

    tw::ScriptInputSource& keys;
    // The swinging crate as the last step found it; -1 for none on its row.
    int seen_id = -1;
    float seen_x = 0.0f;

    Report* report = nullptr;
    int crates_to_stack = 0;
    int step = 0;
    int release_step = -1;
    tw::Key held = tw::Key::NO_KEY;
    // When the current screen came up: each is shown a while before moving on.
    std::string screen;
    int screen_since = 0;
    bool played = false;
};

}  // namespace tw_test
