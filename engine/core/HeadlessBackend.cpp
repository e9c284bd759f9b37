/*
 * Keeps frames in memory: draw() writes into one grid, and present() copies it to the grid
 * shownCells() returns, then clears the first for the next frame.
 */
#include "HeadlessBackend.h"

namespace tw {

int HeadlessBackend::open(const LayOut& lay_out) {
    const GridLayout layout = lay_out(GridShape::DEFAULT_WIDTH, GridShape::DEFAULT_HEIGHT);
    drawing = CellGrid(layout.columns, layout.rows);
    shown = CellGrid(layout.columns, layout.rows);
    return 0;
}

int HeadlessBackend::draw(Vector cell, Vector, char ch, Color color) {
    drawing.draw(cell.x, cell.y, ch, color);
    return -1;
}

void HeadlessBackend::present() {
    shown = drawing;
    drawing.clear();
}

}  // namespace tw
