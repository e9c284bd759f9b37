#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <string>
#include <vector>

namespace tw_test {

// The cell grid as a player sees it: one string per row, one character per cell.
struct Screen {
    std::vector<std::string> text;
    // Parallel to text: r g y b m c w for the colours, '.' where nothing shows.
    std::vector<std::string> colors;
};

// Where the 80 x 24 grid lies in a picture of a window, and its cells' size in pixels.
struct Grid {
    float cell_width;
    float cell_height;
    // The grid's top-left corner in the picture: the bars' widths.
    int left = 0;
    int top = 0;
};

// Reads a picture of the display manager's window back into characters and colours,
// by matching each cell against the printable ASCII glyphs drawn by the engine's
// own path into the same cell position. Works for characters at whole cells, or all
// shifted right by the same fraction of a cell (column_offset, as for text centred on
// a fractional column), with the view at the origin; a cell matching no glyph well
// reads as '?'. Cells must come back to the same fraction of a pixel within five
// columns. Needs an X display for a GL context.
class ScreenReader {
public:
    // The display manager's grid; it must have started.
    explicit ScreenReader(const std::string& font_path, float column_offset = 0.0f);
    // Any grid, e.g. of another program's window.
    ScreenReader(const std::string& font_path, const Grid& grid, float column_offset = 0.0f);

    Screen read(const sf::Image& picture) const;

private:
    struct Template {
        char ch;
        int phase;
        std::vector<int> intensity;
    };

    // The pixels of a cell that are compared, as offsets from its left edge (rounded
    // down) and its top, in a picture where the grid's corner is at origin.
    std::vector<int> intensities(const sf::Image& picture, sf::Vector2i origin, int column,
                                 int row) const;
    // The pixel column where a cell's picture starts, rounded down, from the grid's edge.
    int leftEdge(int column) const;
    int topEdge(int row) const;

    sf::Font font;
    Grid grid;
    float column_offset;
    std::vector<Template> templates;
    int columns = 80;
    int rows = 24;
    // The compared pixels of a cell, offsets from its edges (see intensities()).
    int left_reach = 0;
    int right_reach = 0;
    int top_reach = 0;
    int bottom_reach = 0;
    // Cells this many columns apart start at the same fraction of a pixel.
    int phases = 1;
};

}  // namespace tw_test
