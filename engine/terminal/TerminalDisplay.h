#pragma once

#include <array>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Color.h"

namespace tw {

class Terminal;

// The display's cell grid shown on a terminal: the grid at the middle of the terminal
// (its top left when the terminal has just the grid's size), bold characters over
// black. A frame is collected cell by cell and only the cells that changed since the
// last frame are sent. The terminal is taken over at the first frame, so that what the
// program printed while starting stays readable above the game.
class TerminalDisplay {
public:
    // title: the game's name, which the message for a terminal too small gives.
    TerminalDisplay(Terminal& terminal, int columns, int rows, std::string title);

    // As CellGrid::draw().
    void draw(float view_x, float view_y, char ch, Color color);
    // Called once per frame: sends the frame's changes and starts an empty frame. While
    // the terminal is smaller than the grid it shows what size is needed instead and
    // waits here, so the game is paused, until the terminal is large enough.
    void present();
    // The terminal's colour number for each Color, from the next frame on.
    void setColorNumbers(const std::array<int, 8>& numbers);

private:
    // Waits until the terminal holds the grid, then prepares a full redraw.
    void fitToTerminal();
    void showTooSmall(int width, int height);
    void sendChanges();
    // The cheapest bytes that take the cursor, at column from of the row it is on, to a
    // cell of the row: a move, or the cells between written again.
    std::string arrival(int row, int from, int column) const;

    Terminal& terminal;
    int grid_columns;
    int grid_rows;
    std::string title;
    CellGrid next;
    std::vector<Cell> shown;
    std::array<int, 8> color_numbers{0, 1, 2, 3, 4, 5, 6, 7};
    int left = 0;
    int top = 0;
    int terminal_width = 0;
    bool everything = true;
    // Where the cursor is in the grid, row -1 when unknown, and the ink it writes in,
    // BLACK when unknown, kept from frame to frame.
    int cursor_row = -1;
    int cursor_column = 0;
    Color ink = Color::BLACK;
};

}  // namespace tw
