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

// Reads a picture of the display manager's window back into characters and colours,
// by matching each cell against the printable ASCII glyphs drawn by the engine's
// own path into the same cell position. Works for characters at whole cells, or all
// shifted right by the same fraction of a cell (column_offset, as for text centred on
// a fractional column), with the view at the origin; a cell matching no glyph well
// reads as '?'. Needs a started display manager (for its grid and a GL context).
class ScreenReader {
public:
    explicit ScreenReader(const std::string& font_path, float column_offset = 0.0f);

    Screen read(const sf::Image& picture) const;

private:
    struct Template {
        char ch;
        int phase;
        std::vector<int> intensity;
    };

    // The pixels of a cell that are compared, as offsets from its left edge (rounded
    // down) and its top.
    std::vector<int> intensities(const sf::Image& picture, int column, int row) const;
    // The pixel column where a cell's picture starts, rounded down.
    int leftEdge(int column) const;

    sf::Font font;
    float column_offset;
    std::vector<Template> templates;
    int columns;
    int rows;
};

}  // namespace tw_test
