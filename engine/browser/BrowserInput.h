#pragma once

#include <string>
#include <vector>

#include "DemoEvent.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "InputSource.h"

namespace tw {

// The player at the page: key presses and releases from the page's key events (by the
// key's place on the keyboard, as the window reads them), a held key's repeats as more
// presses while key repeat is on, and the mouse's moves and presses over the canvas, as
// in the window. Losing the page's focus or hiding the
// page (another tab, a minimised window) is the window's focus loss. Keys the game knows
// do not also act in the page (Space scrolling, Tab moving the focus), except the
// function keys, which stay the browser's as well. The fullscreen key (F11 unless set)
// is the browser's own, as it is the window's: it reaches no object, nor any recording.
// Alt+Enter switches the canvas to fullscreen and back, as it switches the window; that
// Enter, its repeats and its release reach no object either.
class BrowserInput : public InputSource {
public:
    BrowserInput();
    ~BrowserInput() override;
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    void poll(int step, std::vector<DemoEvent>& events) override;

    // The engine's key for a DOM KeyboardEvent.code ("KeyA", "Space", "ArrowLeft"...);
    // NO_KEY for one it does not have.
    static Key translateKey(const std::string& code);

    // Whether a held key's repeats count as presses; set by the display, as the window's.
    static void setKeyRepeat(bool enabled);

    // The key the browser switches fullscreen with; NO_KEY for none.
    void setFullscreenKey(Key key) { fullscreen_key = key; }

    // What the page's callbacks report, until the next poll.
    void keyEvent(const std::string& code, bool pressed, bool repeat, bool alt);
    // x and y in canvas pixels.
    void mouseEvent(MouseAction action, MouseButton button, int x, int y);
    void focusLost();

private:
    std::vector<DemoEvent> waiting;
    bool focus_lost = false;
    Key fullscreen_key = Key::F11;
    // An Enter that switched is down.
    bool switching_enter = false;
};

}  // namespace tw
