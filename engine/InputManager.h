#pragma once

#include <vector>

#include "DemoEvent.h"
#include "EventKeyboard.h"
#include "Manager.h"

namespace tw {

class Demo;
class DemoRecorder;

// Turns the window's events into keyboard and mouse events for every object.
// startUp() needs a started display manager (else -1) and turns key repeat on;
// shutDown() turns it off. Started and stopped by the game manager.
class InputManager : public Manager {
public:
    static InputManager& getInstance();

    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Called once per frame by the game loop: drains the window's event queue.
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

    // Maps an SFML key code to the engine's key; codes without an engine key give NO_KEY.
    static Key translateKey(int sfml_key);

private:
    InputManager();

    void deliver(const DemoEvent& event);

    DemoRecorder* recorder = nullptr;
    const Demo* demo = nullptr;
    size_t next_demo_event = 0;
    std::vector<DemoEvent> queued;
};

}  // namespace tw
