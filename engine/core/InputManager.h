#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "DemoEvent.h"
#include "EventKeyboard.h"
#include "Manager.h"

namespace tw {

class DemoRecorder;
class InputSource;
class PlayerInput;

// Delivers each frame's input to every object as keyboard and mouse events; a close
// request ends the run. The events come from one source at a time (InputSource.h): the
// player's own unless another is set, which is the terminal's keys when the display is
// in the terminal, else the window's events (in the browser build, the page's keys).
// startUp() needs a started display manager (else -1) and turns key repeat on;
// shutDown() turns it off and goes back to the player's source, without a recorder.
// Started and stopped by the game manager.
class InputManager : public Manager {
public:
    // The one input manager.
    static InputManager& getInstance();
    ~InputManager() override;

    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Called once per frame by the game loop, after the step event: the source's events
    // of this frame, stamped with the frame's step count and delivered in order.
    void pollInput();

    // The source of input from the next frame on; null goes back to the player's. The
    // caller owns the source and keeps it until it is replaced or the manager shuts down.
    void setSource(InputSource* new_source);
    // The player's own source: the terminal's while the manager is started on a display
    // in the terminal, else the window's; e.g. for a demo that the player may stop.
    InputSource& getPlayerSource();
    // Every event delivered from now on is also written to the recorder, which the
    // caller owns; null stops recording.
    void setRecorder(DemoRecorder* new_recorder);
    // Delivered after the source's events, as the player's own, recorded too: in this
    // frame's input when queued before the source's events are all delivered, else in
    // the next. How a game adds input of its own (e.g. the pause a focus loss causes).
    void queueInput(const DemoEvent& event);
    // A show the game plays by itself through queueInput: while one runs, nothing is
    // recorded, and the source's keys and mouse go to `player` instead of the world
    // (its close request still ends the run). An empty function ends the show.
    void setShow(std::function<void(const DemoEvent&)> player);
    // True while a show set with setShow() runs.
    bool isShowing() const { return static_cast<bool>(show_player); }
    // Whether the key is down now: pressed and not released since, by the input
    // delivered so far, so it reads the same whatever the source. An object may ask at
    // any time, e.g. in its step event to move while a key is held; during a keyboard
    // event the state already includes that event. A press and its release delivered in
    // the same frame leave the key up (the press event was still delivered). Every key
    // counts as up after startUp(), shutDown() and setSource(), and when the window
    // loses the focus while the player's own source, or one that passes it on, is read.
    // What a press and a release are depends on the source:
    // - the window: the window system's own press and release; the presses that the
    //   window's key repeat adds while a key is held change nothing.
    // - the terminal: a terminal sends no release of its own, so without the kitty
    //   keyboard protocol a key counts as held while its auto-repeats keep coming and is
    //   released once they stop (the first auto-repeat comes only after the terminal's
    //   repeat delay, so a short tap reads as a press and a release); with the kitty
    //   protocol, the real release.
    // - a demo (DemoInputSource) or a script (ScriptInputSource): the presses and
    //   releases it holds, in their frames.
    // NO_KEY and values outside the engine's keys are never down.
    bool isKeyDown(Key key) const;

    // Called when the window loses the keyboard focus while the player's own source, or
    // one that passes it on (InputSource::isPlayers), is read: a demo stands in for the
    // player, who may look elsewhere meanwhile. Not an event: a game that wants it
    // recorded turns it into input of its own. An empty function ignores it.
    void setFocusLossHandler(std::function<void()> handler);
    // The key that switches the window to fullscreen and back, F11 unless set; NO_KEY
    // leaves Alt+Enter alone. The key then reaches no object, nor any recording.
    void setFullscreenKey(Key key);
    // Called by the window's source when the window loses the keyboard focus.
    void loseFocus();

private:
    InputManager();

    void deliver(const DemoEvent& event);

    // The build's own: the window's or the terminal's, or the browser's.
    std::unique_ptr<PlayerInput> player;
    // Null for the player's.
    InputSource* source = nullptr;
    DemoRecorder* recorder = nullptr;
    std::vector<DemoEvent> frame_events;
    std::vector<DemoEvent> queued;
    std::function<void(const DemoEvent&)> show_player;
    std::function<void()> focus_loss_handler;
    std::array<bool, KEY_COUNT> keys_down{};
};

}  // namespace tw
