#pragma once

#include <array>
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
    TerminalDisplay(Terminal& terminal, int columns, int rows);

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

    Terminal& terminal;
    int grid_columns;
    int grid_rows;
    CellGrid next;
    std::vector<Cell> shown;
    std::array<int, 8> color_numbers{0, 1, 2, 3, 4, 5, 6, 7};
    int left = 0;
    int top = 0;
    int terminal_width = 0;
    bool everything = true;
};

}  // namespace tw
