#pragma once

#include <cstdint>
#include <vector>

#include "Backends.h"
#include "BrowserPage.h"
#include "DisplayBackend.h"

namespace tw {

// The grid in the page's canvas (id "canvas"), fitted to the canvas's size in device
// pixels with the grid's shape kept between black bars, so that it is sharp at any size
// and zoom. Each character is its cell's black background and its glyph in the display's
// font, as in the window; a frame redraws only the cells whose characters changed, and
// the whole grid after a new size or once the font has come in (until then the grid
// stays black).
class CanvasBackend : public DisplayBackend {
public:
    explicit CanvasBackend(DisplaySettings settings);

    // -1 after a message when the page has no canvas or the font file is not there.
    int open(const LayOut& lay_out) override;
    void close() override {}
    int draw(Vector cell, Vector pixel, char ch, Color color) override;
    void present() override;
    void redrawInFull() override { full = true; }
    void setKeyRepeatEnabled(bool enabled) override;
    void setPalette(Palette new_palette) override { palette = new_palette; }

private:
    using Glyph = page::Glyph;

    // Follows the canvas's size; true when the grid was laid out anew.
    bool fitCanvas();
    // The cells a glyph's ink or background may reach: columns and rows, both ends in.
    struct Reach {
        int first_column;
        int last_column;
        int first_row;
        int last_row;
        bool none() const { return first_column > last_column || first_row > last_row; }
    };
    Reach reachOf(const Glyph& glyph) const;
    // Each cell's fingerprint of the glyphs reaching it, in their order.
    void fingerprint(const std::vector<Glyph>& glyphs, std::vector<std::uint64_t>& prints) const;
    void drawChanged();

    DisplaySettings settings;
    LayOut lay_out;
    GridLayout layout;
    Palette palette = Palette::STANDARD;
    std::vector<Glyph> drawing;
    std::vector<std::uint64_t> shown_prints;
    std::vector<std::uint64_t> drawing_prints;
    bool full = true;
    bool open_ = false;
};

}  // namespace tw
