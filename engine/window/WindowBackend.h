#pragma once

#include <memory>
#include <string>

#include "Backends.h"
#include "DisplayBackend.h"

namespace sf {
class RenderWindow;
}

namespace tw {

// The grid in an SFML window on the X display, of any size, windowed or fullscreen: the
// grid keeps its shape, as large as fits, centred between black bars, its characters
// collected and drawn in one batch per frame. Every change of the window's size or of
// the window itself lays the grid out anew, and the next frame is shown in full.
class WindowBackend : public DisplayBackend {
public:
    explicit WindowBackend(DisplaySettings settings);
    ~WindowBackend() override;

    // -1 when there is no X display (no window is made) or the font does not load (the
    // window stays open and draws backgrounds only).
    int open(const LayOut& lay_out) override;
    // The window closes, and goes with its font and its X connection.
    void close() override;
    int draw(Vector cell, Vector pixel, char ch, Color color) override;
    void flush() override;
    void present() override;
    void redrawInFull() override;
    bool setFullscreen(bool on) override;
    void resized(int width, int height) override;
    void setKeyRepeatEnabled(bool enabled) override;
    void setPalette(Palette new_palette) override { palette = new_palette; }

    // Null until open() has made the window.
    sf::RenderWindow* window() const;
    // Whether a changed frame is shown by a copy of the back buffer drawn over the last
    // one, rather than by a swap with vertical sync.
    bool copiesFrames() const;

private:
    // Creates or re-creates the window in the current mode, then lays the grid out.
    void openWindow();
    // Fits the grid to a window of this size, clears the window and starts drawing
    // afresh at the new cell size; `just_made` for a window created at that size.
    void layOut(int width, int height, bool just_made);

    DisplaySettings settings;
    Palette palette = Palette::STANDARD;
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace tw
