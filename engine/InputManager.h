#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <vector>

#include "DemoEvent.h"
#include "EventKeyboard.h"
#include "Manager.h"

namespace sf {
class Event;
}

namespace tw {

class Demo;
class DemoRecorder;
class TerminalInput;

// Turns the window's events, or the terminal's keys when the display is in the
// terminal, into keyboard and mouse events for every object.
// startUp() needs a started display manager (else -1) and turns key repeat on;
// shutDown() turns it off. Started and stopped by the game manager.
// F11 and Alt+Enter switch the window between fullscreen and not, and a new window size
// refits the grid: these are the window's own and reach no object, nor any recording.
class InputManager : public Manager {
public:
    // The one input manager.
    static InputManager& getInstance();
    ~InputManager() override;

    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Called once per frame by the game loop: drains the window's event queue, or takes
    // the keys typed into the terminal.
    void pollInput();

    // Every event delivered from now on is also written to the recorder, which the
    // caller owns; null stops recording.
    void setRecorder(DemoRecorder* new_recorder);
    // Delivers the demo's events (the caller owns it) on their steps instead of the
    // window's keys and mouse, and sets game over on its end step. The window's close
    // request and the Escape key still end the run.
    void setDemo(const Demo* new_demo);
    // Delivered at the end of this frame's poll, after the window's events, as if the
    // window had sent it: how a scripted player plays.
    void queueInput(const DemoEvent& event);
    // A show the game plays by itself through queueInput: while one runs, nothing is
    // recorded, and the window's keys and mouse go to `player` instead of the world
    // (its close request still ends the run). An empty function ends the show.
    void setShow(std::function<void(const DemoEvent&)> player);
    // True while a show set with setShow() runs.
    bool isShowing() const { return static_cast<bool>(show_player); }
    // Called when the window loses the keyboard focus, unless a demo plays (it stands in
    // for the player, who may look elsewhere meanwhile). Not a demo's event: a game that
    // wants it recorded turns it into input of its own. An empty function ignores it.
    void setFocusLossHandler(std::function<void()> handler);

    // Maps an SFML key code to the engine's key; codes without an engine key give NO_KEY.
    static Key translateKey(int sfml_key);

private:
    InputManager();

    // An event from the player: delivered, or only heard for Escape while a demo plays.
    void arrived(DemoEvent& input, int step);
    void deliver(const DemoEvent& event);
    // The window's own keys and its resizing; true when the event was one of them. A
    // fullscreen switch waits for the end of the poll, so that no pending event is lost.
    bool takeWindowControl(const sf::Event& event);
    // Keys held when the window was re-created, released for the objects once let go:
    // the old window saw their presses, the new one may never see their releases. So too
    // for the keys that switched, which then switch again on their next press.
    void releaseKeysLetGo(int step);

    // The window's keys by SFML key code, A (0) to Pause (100): pressed for the objects
    // and not yet released; held across a re-creation of the window; switching the window.
    using KeySet = std::bitset<101>;
    KeySet held;
    KeySet held_across;
    KeySet control_keys;
    bool switch_requested = false;
    void loseFocus();

    DemoRecorder* recorder = nullptr;
    const Demo* demo = nullptr;
    size_t next_demo_event = 0;
    std::vector<DemoEvent> queued;
    std::unique_ptr<TerminalInput> terminal_input;
    std::function<void(const DemoEvent&)> show_player;
    std::function<void()> focus_loss_handler;
};

}  // namespace tw
