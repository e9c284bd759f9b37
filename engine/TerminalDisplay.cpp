/*
 * Compares the frame collected in next with the last one sent, kept in shown, and writes the cells
 * that differ to the terminal as one string. present() drives this: it takes the terminal over if
 * needed, has the grid fitted and centred, sends the changes, then keeps the frame as shown and
 * empties next. The flag everything asks for a full redraw; it stays set until sendChanges() has
 * built one.
 */
#include "TerminalDisplay.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>

#include "Terminal.h"

namespace tw {

namespace {

// How long the pause for a too-small terminal sleeps between looks at its size; the
// resize signal also cuts the sleep short.
constexpr int SIZE_CHECK_MS = 100;

// Unchanged cells up to this many are written through rather than jumped over: a
// cursor move costs more bytes.
constexpr int LONGEST_GAP = 4;

// Breaks text into lines of at most width characters, at spaces where it can.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> wrapped;
    std::string rest = text;
    // At least 1, so that each pass takes something off rest and the loop ends.
    const size_t limit = static_cast<size_t>(std::max(width, 1));
    while (rest.size() > limit) {
        // The search starts at limit itself, so a space right behind a full line counts: at width
        // 5, "abcde fgh" is cut at 5 into "abcde" and "fgh". A word too long for the line, or a
        // space only at the very front, is cut hard at the limit.
        size_t cut = rest.rfind(' ', limit);
        if (cut == std::string::npos || cut == 0) {
            cut = limit;
        }
        wrapped.push_back(rest.substr(0, cut));
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    wrapped.push_back(rest);
    return wrapped;
}

}  // namespace

// The cells in shown start out never having been on the screen; everything starts true, so they
// are not compared before a real frame replaces them.
TerminalDisplay::TerminalDisplay(Terminal& terminal, int columns, int rows)
    : terminal(terminal),
      grid_columns(columns),
      grid_rows(rows),
      next(columns, rows),
      shown(static_cast<size_t>(columns * rows)) {}

void TerminalDisplay::setColorNumbers(const std::array<int, 8>& numbers) {
    if (numbers != color_numbers) {
        color_numbers = numbers;
        // Cells store a Color, not its terminal number, so comparing them would miss this change.
        everything = true;
    }
}

void TerminalDisplay::draw(float view_x, float view_y, char ch, Color color) {
    next.draw(view_x, view_y, ch, color);
}

void TerminalDisplay::present() {
    if (!terminal.isTakenOver()) {
        terminal.takeOver();
        everything = true;
    }
    // needsRedraw() stands first so that its flag is used up even when everything is set, as after
    // takeOver(); otherwise the next frame would be redrawn in full again.
    if (terminal.needsRedraw() || everything) {
        fitToTerminal();
    }
    sendChanges();
    shown = next.getCells();
    next.clear();
}

void TerminalDisplay::fitToTerminal() {
    int width = 0;
    int height = 0;
    terminal.getSize(width, height);
    if (width < grid_columns || height < grid_rows) {
        // The inner loop also ends on a resize that is still too small, or on the return from a
        // stop, so that the message is written again for the new size.
        while (width < grid_columns || height < grid_rows) {
            showTooSmall(width, height);
            do {
                (void)poll(nullptr, 0, SIZE_CHECK_MS);
                terminal.getSize(width, height);
            } while (!terminal.needsRedraw() && (width < grid_columns || height < grid_rows));
        }
        // Keys pressed during the pause are not played afterwards.
        terminal.discardInput();
    }
    terminal_width = width;
    // An odd spare column goes to the right, an odd row to the bottom: 101 columns around a grid
    // of 80 leave 10 on the left and 11 on the right.
    left = (width - grid_columns) / 2;
    top = (height - grid_rows) / 2;
    everything = true;
}

void TerminalDisplay::showTooSmall(int width, int height) {
    char size[160];
    std::snprintf(size, sizeof(size),
                  "This terminal is %d x %d characters; Tallowick needs at least %d x %d. "
                  "Make it larger to go on, or press Ctrl-C to quit.",
                  width, height, grid_columns, grid_rows);
    std::string out =
        terminal.clearScreen() + terminal.setColor(color_numbers[static_cast<int>(Color::WHITE)]);
    const std::vector<std::string> lines_of_text = wrap(size, width);
    for (size_t i = 0; i < lines_of_text.size() && static_cast<int>(i) < height; ++i) {
        out += terminal.moveTo(static_cast<int>(i), 0) + lines_of_text[i];
    }
    terminal.write(out);
}

void TerminalDisplay::sendChanges() {
    std::string out;
    if (everything) {
        out += terminal.clearScreen();
    }
    // A row of -1 means the cursor's place is unknown, so the first cell sent is preceded by a
    // move. The colour is unknown too, since an earlier frame or the size message may have left
    // another.
    int cursor_row = -1;
    int cursor_column = -1;
    Color current = Color::WHITE;
    bool color_known = false;
    const std::vector<Cell>& cells = next.getCells();
    for (int row = 0; row < grid_rows; ++row) {
        const size_t first = static_cast<size_t>(row * grid_columns);
        for (int column = 0; column < grid_columns; ++column) {
            const Cell& cell = cells[first + static_cast<size_t>(column)];
            if (!everything && cell == shown[first + static_cast<size_t>(column)]) {
                continue;
            }
            // A short run of unchanged cells in the current colour is cheaper to
            // write again than to jump.
            bool through = cursor_row == row && cursor_column < column &&
                           column - cursor_column <= LONGEST_GAP;
            // After a change at column 3 the cursor is at 4: a change at 7 rewrites columns 4 to
            // 6, while one at 9 is 5 away and gets a move. Blanks fit any colour, as they show
            // only the background.
            for (int gap = cursor_column; through && gap < column; ++gap) {
                const Cell& between = cells[first + static_cast<size_t>(gap)];
                through = between.character == ' ' || (color_known && between.color == current);
            }
            if (through) {
                for (int gap = cursor_column; gap < column; ++gap) {
                    out += cells[first + static_cast<size_t>(gap)].character;
                }
            } else if (cursor_row != row || cursor_column != column) {
                out += terminal.moveTo(top + row, left + column);
            }
            // A blank leaves the colour as it is, which saves a sequence.
            if (cell.character != ' ' && (!color_known || cell.color != current)) {
                out += terminal.setColor(color_numbers[static_cast<size_t>(cell.color)]);
                current = cell.color;
                color_known = true;
            }
            out += cell.character;
            cursor_row = row;
            cursor_column = column + 1;
            // At the terminal's last column the cursor waits to wrap: no telling where.
            if (left + cursor_column >= terminal_width) {
                cursor_row = -1;
            }
        }
    }
    everything = false;
    if (!out.empty()) {
        terminal.write(out);
    }
}

}  // namespace tw
