#pragma once

#include <functional>

#include "Color.h"
#include "Vector.h"

namespace tw {

class CellGrid;
class Terminal;

// The grid's shape: a whole number of blocks of 4 x 3 pixels, so that its cells keep
// theirs exactly, in a default window of 1024 x 768.
struct GridShape {
    static constexpr int DEFAULT_WIDTH = 1024;
    static constexpr int DEFAULT_HEIGHT = 768;
    static constexpr int BLOCK_WIDTH = 4;
    static constexpr int BLOCK_HEIGHT = 3;
    // 160 x 120 pixels: smaller cells could not show a glyph.
    static constexpr int MIN_BLOCKS = 40;
    static constexpr int MIN_WIDTH = BLOCK_WIDTH * MIN_BLOCKS;
    static constexpr int MIN_HEIGHT = BLOCK_HEIGHT * MIN_BLOCKS;
};

// Where the display manager put the grid in a window of a given size.
struct GridLayout {
    int window_width = 0;
    int window_height = 0;
    int columns = 0;
    int rows = 0;
    int pixel_width = 0;
    int pixel_height = 0;
    int left = 0;
    int top = 0;
    float cell_width = 0;
    float cell_height = 0;
    int character_size = 0;
};

// The display manager's arithmetic, handed to a back end: the grid fitted to a window
// of this size.
using LayOut = std::function<GridLayout(int width, int height)>;

// What the display manager shows its grid on. It is chosen once, at start-up; the
// manager works out where each character goes and in which of the eight colours, and
// the back end puts it there.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // 0 once the grid can be shown, laid out through lay_out; -1 after a message when it
    // cannot.
    virtual int open(const LayOut& lay_out) = 0;
    // Lets go of what open() took; what was shown stays readable.
    virtual void close() = 0;

    // One character: cell in cells from the view's corner, pixel the same place in the
    // grid's pixels; color is one of the eight. -1 when nothing is shown.
    virtual int draw(Vector cell, Vector pixel, char ch, Color color) = 0;
    // Draws what was collected so far now, ahead of anything drawn beside it.
    virtual void flush() {}
    // Once per frame, after drawing: shows the frame and starts the next.
    virtual void present() = 0;
    // The picture shown may be spoiled: the next frame is shown in full.
    virtual void redrawInFull() {}

    // Whether the mode is taken: false when there is a window and it is closed.
    virtual bool setFullscreen(bool on) {
        (void)on;
        return true;
    }
    virtual void resized(int width, int height) {
        (void)width;
        (void)height;
    }
    virtual void setKeyRepeatEnabled(bool enabled) { (void)enabled; }
    // How the eight colours are shown from the next character on.
    virtual void setPalette(Palette palette) { (void)palette; }

    // The frame last presented, cell by cell, where the back end keeps one.
    virtual const CellGrid* shownCells() const { return nullptr; }
    // The terminal drawn in, if any.
    virtual Terminal* terminal() const { return nullptr; }
};

}  // namespace tw
