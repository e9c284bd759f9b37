#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Color.h"
#include "Constants.h"
#include "Manager.h"
#include "Vector.h"

namespace tw {

class CellGrid;
class DisplayBackend;
class Terminal;

// The one window, titled "Tallowick", drawn as 80 x 24 cells of bold characters over
// black cell backgrounds. By default the window is 1024 x 768 pixels with cells of
// 12.8 x 32, or the largest window of that shape that the desktop holds with room for
// a title bar. In a window of any other shape (fullscreen, --window, a window manager's
// resize) the grid keeps its shape, as large as fits, centred between black bars, and
// the font is rasterised at the size its cells need. Started by the game manager after
// the log and the world; shutDown() closes the window and lets go of it.
// All cell arithmetic (cell size, pixel positions, the view offset, the grid's place in
// the window) lives here, the colour rule in ColorRgb.h; what shows the grid (the window,
// the terminal or nothing; in the browser build, the page's canvas) is chosen once, at
// startUp(), by the build's own back ends (Backends.h), and only puts the characters
// where it is told.
class DisplayManager : public Manager {
public:
    // The one display manager.
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    // 0 when the window is open with its font, and also when already started.
    // -1 when there is no X display (no window is made) or the font does not load
    // (the window stays open and draws backgrounds only). Headless, it sizes the grid
    // and returns 0 without a window; in the terminal, likewise, once the terminal is
    // found, and the terminal is restored on shutDown(). After shutDown() it starts
    // again: a new window, or the terminal taken again.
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

    // Cells across: 80 once started, 0 before.
    int getColumnCount() const { return columns; }
    // Cells down: 24 once started, 0 before.
    int getRowCount() const { return rows; }
    // The grid's size in pixels: the window's own in the default window.
    int getPixelWidth() const { return pixel_width; }
    // The grid's height in pixels.
    int getPixelHeight() const { return pixel_height; }
    // Where the grid's top-left corner lies in the window, in pixels: the width of the
    // bar on the left, the height of the one on top; 0 in the default window.
    int getGridLeft() const { return grid_left; }
    // The height of the black bar above the grid, in pixels.
    int getGridTop() const { return grid_top; }
    // The width of one cell in pixels: the grid's width over the columns, 12.8 in the
    // default window.
    float getCellWidth() const;
    // The height of one cell in pixels: the grid's height over the rows, 32 in the
    // default window.
    float getCellHeight() const;
    // Twice the smaller cell side, truncated: 25 for the default window, 0 before startUp().
    int getCharacterSize() const;

    // A window pixel in cells from the grid's top-left corner, unsnapped. A pixel in a
    // black bar gives a position outside the grid: x < 0 or x >= the column count, or
    // y < 0 or y >= the row count.
    Vector pixelToCell(int x, int y) const;

    // Set before startUp(): the window's size in pixels when not fullscreen, instead of
    // the default. Like the default, a window that the desktop's work area cannot hold
    // below a title bar is made the largest of its shape that it can.
    void setWindowSize(int width, int height);
    // Before startUp(), whether the window opens fullscreen. Later, it re-creates the
    // window when the mode changes: borderless and covering the desktop at the desktop's
    // own resolution, or back to the window it was. The game goes on where it was.
    void setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen; }
    // The window was given another size, e.g. by a window manager: the grid is fitted to it.
    void windowResized(int width, int height);
    // Key repeat of the window, kept when the window is re-created.
    void setKeyRepeatEnabled(bool enabled);

    // The colours characters are drawn in from the next character on, in the window and,
    // as near as its colours allow, in the terminal; STANDARD by default.
    void setPalette(Palette new_palette);
    Palette getPalette() const { return palette; }

    // Set before startUp(): no window and no X display, nothing drawn, the grid's
    // sizes as usual; for running the game where nobody watches, e.g. to replay a demo.
    void setHeadless(bool without_window) { headless = without_window; }
    bool isHeadless() const { return headless; }
    // Headless, the frame last presented, cell by cell as a player would see it in the
    // terminal: what a game's tests read back. Blank before the first frame, and empty
    // (no cells) unless started headless.
    const CellGrid& getHeadlessCells() const;
    // Set before startUp(): the grid drawn in the terminal the program runs in instead
    // of a window; no X display and no font are needed.
    void setTerminal(bool in_terminal) { terminal_mode = in_terminal; }
    bool isTerminal() const { return terminal_mode; }
    // The terminal drawn in; null unless started in the terminal.
    Terminal* getTerminal() const;

    // The window's title, "Tallowick" unless the game sets its own before startUp().
    void setWindowTitle(std::string title) { window_title = std::move(title); }
    const std::string& getWindowTitle() const { return window_title; }
    // The font file startUp() loads, relative to the working directory: "tw-font.ttf"
    // unless the game names its own before.
    void setFontFile(std::string file_name) { font_file = std::move(file_name); }
    const std::string& getFontFile() const { return font_file; }

private:
    friend struct DisplayWindow;

    DisplayManager();

    // The grid fitted to a window of this size: as large as fits, of its own shape,
    // centred between black bars.
    void layOut(int width, int height);
    // What shows the grid; null before the first startUp().
    DisplayBackend* backend() const;

    struct Impl;
    std::unique_ptr<Impl> impl;
    int pixel_width = 0;
    int pixel_height = 0;
    int columns = 0;
    int rows = 0;
    int grid_left = 0;
    int grid_top = 0;
    // The window's size when not fullscreen, as set; 0 x 0 for the default.
    int windowed_width = 0;
    int windowed_height = 0;
    bool fullscreen = false;
    bool key_repeat = true;
    bool headless = false;
    bool terminal_mode = false;
    Palette palette = Palette::STANDARD;
    std::string window_title = WINDOW_TITLE;
    std::string font_file = FONT_FILE;
};

}  // namespace tw
