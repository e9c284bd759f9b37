#pragma once

#include <string>
#include <vector>

#include "Color.h"

namespace tw {

// One cell of the grid as a player sees it: a printable character in a colour, or a
// blank space (BLACK), which a space, black ink and a control character all show as.
struct Cell {
    // The character shown, ' ' for a blank cell.
    char character = ' ';
    // Its colour; BLACK for a blank cell.
    Color color = Color::BLACK;
    // Same character in the same colour.
    bool operator==(const Cell& other) const {
        return character == other.character && color == other.color;
    }
    // Another character or colour.
    bool operator!=(const Cell& other) const { return !(*this == other); }
};

// A frame's characters collected cell by cell, as the terminal shows them and as a
// headless display keeps them for reading back. Row 0 is the top, column 0 the left.
class CellGrid {
public:
    CellGrid() = default;
    // A blank grid of that many columns and rows (none when either is below 1).
    CellGrid(int columns, int rows);

    // A character at a view position in cells goes to the nearest cell, one halfway
    // between two to the left or upper one, where the window's glyph shows most of its
    // ink; outside the grid it is dropped. A colour outside the eight keeps the
    // previous character's, as in the window.
    void draw(float view_x, float view_y, char ch, Color color);
    // Blanks every cell; the colour kept for the next character stays.
    void clear();

    // Cells across.
    int getColumnCount() const { return columns; }
    // Cells down.
    int getRowCount() const { return rows; }
    // The cell at a column and row; a blank one outside the grid.
    Cell at(int column, int row) const;
    // Every cell, row by row from the top.
    const std::vector<Cell>& getCells() const { return cells; }
    // One row's characters, blanks as spaces; empty outside the grid.
    std::string rowText(int row) const;
    // One row's colours as letters, one per cell: "krgybmcw" for BLACK to WHITE, the
    // letters of the sprite file's colour rows; a blank cell reads '.'.
    std::string rowColors(int row) const;

private:
    int columns = 0;
    int rows = 0;
    std::vector<Cell> cells;
    Color fill = Color::WHITE;
};

}  // namespace tw
