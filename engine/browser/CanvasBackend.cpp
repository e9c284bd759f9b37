/*
 * Gathers a frame's characters and paints them on the page's canvas, touching only cells whose
 * look has changed. draw() queues glyphs; present() hashes what reaches each cell, compares the
 * result with the hashes of the frame last shown, and repaints either the whole canvas or the
 * changed rectangles. A change of canvas size throws away the queued frame and makes the next one
 * a full paint. Until open() has succeeded, draw() fails and present() does nothing.
 */
#include "CanvasBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "BrowserInput.h"
#include "BrowserPage.h"
#include "ColorRgb.h"

namespace tw {

namespace {

// How far a bold glyph's ink may reach past its cell's sides, in cells.
constexpr float INK_OVERHANG = 0.25f;

std::uint64_t mix(std::uint64_t print, std::uint64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; i++) {
        // Takes the low byte first. Multiplying after each byte makes the result depend on order,
        // so two overlapping glyphs drawn the other way round give another print.
        print ^= (value >> (8 * i)) & 0xffU;
        print *= 0x100000001b3ULL;
    }
    return print;
}

}  // namespace

CanvasBackend::CanvasBackend(DisplaySettings given) : settings(std::move(given)) {}

int CanvasBackend::open(const LayOut& given) {
    // Kept so that fitCanvas() can lay the grid out again when the canvas changes size.
    lay_out = given;
    int width = 0;
    int height = 0;
    if (page::fitCanvas(width, height) != 0) {
        std::printf("ERROR in DisplayManager.startUp(): the page has no canvas.\n");
        return -1;
    }
    layout = lay_out(width, height);
    // This only starts the loading; present() asks in later frames whether the font has come in.
    if (page::loadFont(settings.font_file) != 0) {
        std::printf("ERROR in DisplayManager.startUp(): openFromFile() failed.\n");
        return -1;
    }
    setKeyRepeatEnabled(settings.key_repeat);
    open_ = true;
    full = true;
    return 0;
}

bool CanvasBackend::fitCanvas() {
    int width = 0;
    int height = 0;
    // A canvas that cannot be measured counts as unchanged, and the last layout stays in use.
    if (page::fitCanvas(width, height) != 0 ||
        (width == layout.window_width && height == layout.window_height)) {
        return false;
    }
    layout = lay_out(width, height);
    return true;
}

int CanvasBackend::draw(Vector, Vector pixel, char ch, Color color) {
    if (!open_) {
        return -1;
    }
    const Rgb rgb = colorRgb(palette, color);
    // The given pixel is relative to the grid, so the black bars' widths are added. The character
    // goes through unsigned char to keep codes above 127 from turning negative, and red 255, green
    // 128, blue 0 pack to 0xFF8000.
    drawing.push_back({pixel.x + static_cast<float>(layout.left),
                       pixel.y + static_cast<float>(layout.top),
                       static_cast<std::int32_t>(static_cast<unsigned char>(ch)),
                       (rgb.red << 16) | (rgb.green << 8) | rgb.blue});
    return 0;
}

CanvasBackend::Reach CanvasBackend::reachOf(const Glyph& glyph) const {
    // A glyph exactly on column 5, row 2 reaches columns 4 to 6 (4.75 and 6.25 rounded down) and
    // row 2 alone; at row 2.5 it reaches rows 2 and 3. The ends are clamped to the grid, and a
    // glyph wholly outside it ends up with first above last, which none() reports.
    const float column = (glyph.x - static_cast<float>(layout.left)) / layout.cell_width;
    const float row = (glyph.y - static_cast<float>(layout.top)) / layout.cell_height;
    return {std::max(0, static_cast<int>(std::floor(column - INK_OVERHANG))),
            std::min(layout.columns - 1, static_cast<int>(std::floor(column + 1 + INK_OVERHANG))),
            std::max(0, static_cast<int>(std::floor(row))),
            std::min(layout.rows - 1, static_cast<int>(std::ceil(row + 1) - 1))};
}

void CanvasBackend::fingerprint(const std::vector<Glyph>& glyphs,
                                std::vector<std::uint64_t>& prints) const {
    // Every cell starts from the same value, so cells that no glyph reaches compare equal from
    // frame to frame.
    prints.assign(static_cast<std::size_t>(layout.columns * layout.rows), 0xcbf29ce484222325ULL);
    for (const Glyph& glyph : glyphs) {
        const Reach reach = reachOf(glyph);
        if (reach.none()) {
            continue;
        }
        std::uint32_t x_bits = 0;
        std::uint32_t y_bits = 0;
        // The exact bits of the position go into the print, so a move by a fraction of a cell
        // counts as a change.
        std::memcpy(&x_bits, &glyph.x, sizeof x_bits);
        std::memcpy(&y_bits, &glyph.y, sizeof y_bits);
        const std::uint64_t value = (static_cast<std::uint64_t>(x_bits) << 32) | y_bits;
        const std::uint64_t look =
            (static_cast<std::uint64_t>(glyph.ch) << 32) | static_cast<std::uint32_t>(glyph.rgb);
        // The glyph is mixed into each cell it may reach, not just its own, so that ink spilling
        // into a neighbour marks that neighbour as changed when the glyph goes.
        for (int row = reach.first_row; row <= reach.last_row; row++) {
            for (int column = reach.first_column; column <= reach.last_column; column++) {
                std::uint64_t& print =
                    prints[static_cast<std::size_t>(row * layout.columns + column)];
                print = mix(mix(print, value), look);
            }
        }
    }
}

void CanvasBackend::present() {
    if (!open_) {
        return;
    }
    // This frame was placed for the old size: the next is drawn whole at the new one.
    if (fitCanvas()) {
        full = true;
        drawing.clear();
        return;
    }
    // Asked after the size check, so a font arriving in a frame dropped above is still reported at
    // the next present().
    if (page::fontArrived()) {
        full = true;
    }
    // Needed for a full paint as well: the next frame is compared with these prints.
    fingerprint(drawing, drawing_prints);
    if (full) {
        page::draw(nullptr, 0, drawing.data(), drawing.size(), layout.character_size,
                   layout.cell_width, layout.cell_height);
        full = false;
    } else if (drawing_prints != shown_prints) {
        drawChanged();
    }
    // The prints just made become the shown ones, and the old vector's storage is reused for the
    // next frame.
    std::swap(shown_prints, drawing_prints);
    drawing.clear();
}

// A new layout draws in full, so both frames' prints cover the same cells here.
void CanvasBackend::drawChanged() {
    // The changed cells, a run of them in a row one rectangle, in canvas pixels.
    std::vector<float> rects;
    std::vector<bool> changed(drawing_prints.size(), false);
    // Edges are rounded to whole pixels by one formula, so neighbours meet without a gap or
    // overlap: with cells 10.4 wide and no left bar, column 1 ends and column 2 begins at 21.
    const auto left = [this](int column) {
        return std::round(static_cast<float>(layout.left) +
                          layout.cell_width * static_cast<float>(column));
    };
    const auto top = [this](int row) {
        return std::round(static_cast<float>(layout.top) +
                          layout.cell_height * static_cast<float>(row));
    };
    for (int row = 0; row < layout.rows; row++) {
        // The step is left to the body, because a run of changed cells moves `column` on by its
        // whole length.
        for (int column = 0; column < layout.columns;) {
            const auto at = [&] { return static_cast<std::size_t>(row * layout.columns + column); };
            if (shown_prints[at()] == drawing_prints[at()]) {
                column++;
                continue;
            }
            const int first = column;
            for (; column < layout.columns && shown_prints[at()] != drawing_prints[at()];
                 column++) {
                changed[at()] = true;
            }
            // `column` is now one past the run: for changed columns 3 to 5 the rectangle goes from
            // left(3) to left(6).
            rects.insert(rects.end(), {left(first), top(row), left(column), top(row + 1)});
        }
    }
    // Every glyph that reaches a changed cell is drawn again there, in its order.
    std::vector<Glyph> again;
    for (const Glyph& glyph : drawing) {
        const Reach reach = reachOf(glyph);
        // Both loops end at the first changed cell, so a glyph reaching several of them is still
        // queued once.
        bool reaches = false;
        for (int row = reach.first_row; row <= reach.last_row && !reaches; row++) {
            for (int column = reach.first_column; column <= reach.last_column && !reaches;
                 column++) {
                reaches = changed[static_cast<std::size_t>(row * layout.columns + column)];
            }
        }
        if (reaches) {
            again.push_back(glyph);
        }
    }
    // Four floats make one rectangle. The list is not empty here, as present() calls this only
    // when some print differs; an empty one would blacken the whole canvas.
    page::draw(rects.data(), rects.size() / 4, again.data(), again.size(), layout.character_size,
               layout.cell_width, layout.cell_height);
}

void CanvasBackend::setKeyRepeatEnabled(bool enabled) {
    settings.key_repeat = enabled;
    BrowserInput::setKeyRepeat(enabled);
}

}  // namespace tw
