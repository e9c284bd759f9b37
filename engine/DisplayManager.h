#pragma once

#include <memory>

#include "Color.h"
#include "Manager.h"
#include "Vector.h"

namespace sf {
class RenderWindow;
}

namespace tw {

class Terminal;

// The one window: 1024 x 768 pixels titled "Tallowick", drawn as 80 x 24 cells of
// bold characters over black cell backgrounds. Started by the game manager after
// the log and the world; shutDown() closes the window but keeps the window object.
// All cell arithmetic (cell size, pixel positions, the view offset) lives here.
class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    // 0 when the window is open with its font, and also when a window already exists.
    // -1 when there is no X display (no window is made) or the font does not load
    // (the window stays open and draws backgrounds only). Headless, it sizes the grid
    // and returns 0 without a window; in the terminal, likewise, once the terminal is
    // found, and the terminal is restored on shutDown().
    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Draws one character in one cell at a world position in cells, over its black
    // cell background. A colour outside the eight keeps the previous character's.
    // -1 when there is no window.
    int drawCharacter(Vector world_pos, char ch, Color color);

    // Characters are collected and reach the window in one batch: flush() draws the
    // ones collected so far now, e.g. before reading the window back. Anything drawn
    // to the window directly must come after a flush() to keep its place in the order.
    void flush();
    // Called once per frame by the game loop after drawing: shows the frame's
    // characters, and readies the window for the next frame: cleared to black, or, where
    // the GL can show a frame and keep it, kept, to be blackened where it was inked as
    // the next frame is drawn. A frame whose characters, view and window size are those
    // of the frame shown is neither drawn nor shown again: the window keeps showing it.
    void present();
    // The picture shown may be spoiled (the window was re-created, resized or drawn on
    // behind the display's back): the next present() draws and shows its frame in full.
    // Exposure, a new size, a focus change and a new window are noticed without this,
    // and a still picture is drawn again at least every half second anyway.
    void redrawInFull();

    int getColumnCount() const { return columns; }
    int getRowCount() const { return rows; }
    int getPixelWidth() const { return pixel_width; }
    int getPixelHeight() const { return pixel_height; }
    float getCellWidth() const;
    float getCellHeight() const;
    // Twice the smaller cell side, truncated: 25 for the fixed window, 0 before startUp().
    int getCharacterSize() const;

    // Set before startUp(): no window and no X display, nothing drawn, the grid's
    // sizes as usual; for running the game where nobody watches, e.g. to replay a demo.
    void setHeadless(bool without_window) { headless = without_window; }
    bool isHeadless() const { return headless; }
    // Set before startUp(): the grid drawn in the terminal the program runs in instead
    // of a window; no X display and no font are needed.
    void setTerminal(bool in_terminal) { terminal_mode = in_terminal; }
    bool isTerminal() const { return terminal_mode; }
    // The terminal drawn in; null unless started in the terminal.
    Terminal* getTerminal() const;

    // Null before startUp(), when headless or when no display could be opened.
    sf::RenderWindow* getRenderWindow() const;

private:
    DisplayManager();

    // -1 after a message when there is no terminal that can be drawn on.
    int startInTerminal();

    struct Impl;
    std::unique_ptr<Impl> impl;
    int pixel_width = 0;
    int pixel_height = 0;
    int columns = 0;
    int rows = 0;
    bool headless = false;
    bool terminal_mode = false;
};

}  // namespace tw
