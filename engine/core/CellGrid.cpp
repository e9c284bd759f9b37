/*
 * Keeps one frame as a single array of cells, row after row, which draw() fills and at() reads
 * back. The row functions build their text through at(), so they share its bounds check. The
 * colour last drawn with is kept between calls, even across clear(), which makes the order of
 * draw() calls matter.
 */
#include "CellGrid.h"

#include <cmath>

#include "ColorLetters.h"

namespace tw {

CellGrid::CellGrid(int column_count, int row_count) {
    // Unless both counts are positive, both stay 0, so draw() drops everything and at() gives
    // blanks.
    if (column_count > 0 && row_count > 0) {
        columns = column_count;
        rows = row_count;
        cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    }
}

void CellGrid::draw(float view_x, float view_y, char ch, Color color) {
    // Unsigned, a negative colour becomes a large number and fails the same test. The colour is
    // taken before the bounds check, so a character dropped outside the grid still sets it for the
    // next one.
    const auto index = static_cast<unsigned int>(color);
    if (index < 8) {
        fill = color;
    }
    // Rounds to the nearest with halves going down: 2.5 gives 2, 2.6 gives 3, and -0.5 gives -1,
    // which is outside.
    const float column = std::ceil(view_x - 0.5f);
    const float row = std::ceil(view_y - 0.5f);
    // Phrased as a negated "inside" so that a NaN, which fails every comparison, is dropped before
    // the casts to size_t.
    if (!(column >= 0 && row >= 0 && column < static_cast<float>(columns) &&
          row < static_cast<float>(rows))) {
        return;
    }
    // Starts blank and is stored even if it stays so: a space erases what the cell held.
    Cell cell;
    // Black ink on the black background shows nothing, as does a character a terminal
    // would take for a control.
    if (ch > ' ' && ch < 127 && fill != Color::BLACK) {
        cell.character = ch;
        cell.color = fill;
    }
    cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)] =
        cell;
}

void CellGrid::clear() {
    for (Cell& cell : cells) {
        cell = Cell();
    }
}

Cell CellGrid::at(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) {
        return Cell();
    }
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                 static_cast<size_t>(column)];
}

std::string CellGrid::rowText(int row) const {
    std::string text;
    if (row >= 0 && row < rows) {
        for (int column = 0; column < columns; column++) {
            text += at(column, row).character;
        }
    }
    return text;
}

std::string CellGrid::rowColors(int row) const {
    std::string letters;
    if (row >= 0 && row < rows) {
        for (int column = 0; column < columns; column++) {
            const Cell cell = at(column, row);
            // Decided by the character, since a blank cell's stored BLACK would otherwise read as
            // 'k'.
            letters += cell.character == ' ' ? BLANK_COLOR_LETTER : colorLetter(cell.color);
        }
    }
    return letters;
}

}  // namespace tw
