/*
 * Keeps two copies of the grid, the frame being collected and the one last sent, and turns their
 * difference into as few terminal bytes as it can. draw() fills the new frame; present() takes the
 * terminal over if needed, fits the grid to its size, sends the changes and makes the new frame
 * the old one. The tracked cursor and ink carry over between frames, so they must match what was
 * really written. Setting everything drops that knowledge and forces a full redraw.
 */
#include "TerminalDisplay.h"

#include <poll.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Terminal.h"

namespace tw {

namespace {

// How long the pause for a too-small terminal sleeps between looks at its size; the
// resize signal also cuts the sleep short.
constexpr int SIZE_CHECK_MS = 100;

// Breaks text into lines of at most width characters, at spaces where it can.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> wrapped;
    std::string rest = text;
    const size_t limit = static_cast<size_t>(std::max(width, 1));
    while (rest.size() > limit) {
        // The search includes index limit itself, so a word that just fits stays whole: at width
        // 5, "hello world" is cut at 5 into "hello" and "world".
        size_t cut = rest.rfind(' ', limit);
        // A space at index 0 would give an empty line, so it counts as no space and the text is
        // cut at the full width.
        if (cut == std::string::npos || cut == 0) {
            cut = limit;
        }
        wrapped.push_back(rest.substr(0, cut));
        // The space at the cut is dropped, but a cut inside a word keeps its character.
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    wrapped.push_back(rest);
    return wrapped;
}

}  // namespace

TerminalDisplay::TerminalDisplay(Terminal& terminal, int columns, int rows, std::string title)
    : terminal(terminal),
      grid_columns(columns),
      grid_rows(rows),
      title(std::move(title)),
      next(columns, rows),
      shown(static_cast<size_t>(columns * rows)) {}

void TerminalDisplay::setColorNumbers(const std::array<int, 8>& numbers) {
    // Cells hold a Color, not the terminal's number for it, so comparing cells can't reveal a new
    // mapping. Only a full redraw applies it, and unchanged numbers are spared one.
    if (numbers != color_numbers) {
        color_numbers = numbers;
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
    if (terminal.needsRedraw() || everything) {
        fitToTerminal();
    }
    sendChanges();
    terminal.logPrinted();
    // Must follow sendChanges(), which compares the new frame with the old one, and precede the
    // clear, which empties the new one.
    shown = next.getCells();
    next.clear();
}

void TerminalDisplay::fitToTerminal() {
    int width = 0;
    int height = 0;
    terminal.getSize(width, height);
    if (width < grid_columns || height < grid_rows) {
        while (width < grid_columns || height < grid_rows) {
            showTooSmall(width, height);
            // The message stays as it is while this loop looks at the size; a redraw request
            // leaves it, so that the outer loop can show the message again with the new size.
            do {
                (void)poll(nullptr, 0, SIZE_CHECK_MS);
                terminal.getSize(width, height);
            } while (!terminal.needsRedraw() && (width < grid_columns || height < grid_rows));
        }
        // Keys pressed during the pause are not played afterwards.
        terminal.discardInput();
    }
    terminal_width = width;
    // An odd spare column or row goes to the right or bottom: 80 columns in 101 give left = 10,
    // with 11 over on the right.
    left = (width - grid_columns) / 2;
    top = (height - grid_rows) / 2;
    // The margins may have moved and the message may still be on screen, so the next send starts
    // from a cleared screen.
    everything = true;
}

void TerminalDisplay::showTooSmall(int width, int height) {
    const std::string size = "This terminal is " + std::to_string(width) + " x " +
                             std::to_string(height) + " characters; " + title + " needs at least " +
                             std::to_string(grid_columns) + " x " + std::to_string(grid_rows) +
                             ". Make it larger to go on, or press Ctrl-C to quit.";
    std::string out = terminal.clearScreen() +
                      terminal.setColor(color_numbers[static_cast<size_t>(Color::WHITE)]);
    const std::vector<std::string> lines_of_text = wrap(size, width);
    // Lines beyond the terminal's height are dropped.
    for (size_t i = 0; i < lines_of_text.size() && static_cast<int>(i) < height; ++i) {
        out += terminal.moveTo(static_cast<int>(i), 0) + lines_of_text[i];
    }
    terminal.write(out);
}

// The start column is a parameter, not cursor_column, so that sendChanges() can also price a way
// from where the cursor would be after a write or an erase.
std::string TerminalDisplay::arrival(int row, int from, int column) const {
    if (cursor_row == row && from == column) {
        return "";
    }
    // The absolute move works from anywhere, even with the cursor's row unknown, so it is the one
    // the others must beat. They rely on the cursor being on this row.
    std::string best = terminal.moveTo(top + row, left + column);
    if (cursor_row != row) {
        return best;
    }
    const auto consider = [&best](std::string way) {
        // An empty string means there is no such way, and a tie keeps the earlier choice.
        if (!way.empty() && way.size() < best.size()) {
            best = std::move(way);
        }
    };
    consider(terminal.moveToColumn(left + column));
    if (from < column) {
        consider(terminal.moveRight(column - from));
        // Cells already right can be written again, the blanks and those in the ink.
        const size_t first = static_cast<size_t>(row * grid_columns);
        const std::vector<Cell>& cells = next.getCells();
        std::string through;
        for (int gap = from; gap < column; ++gap) {
            const Cell& between = cells[first + static_cast<size_t>(gap)];
            // Passing over this cell would need a colour change, so rewriting is given up and the
            // best move so far stands. Blanks show no ink and can be passed in any colour.
            if (between.character != ' ' && between.color != ink) {
                return best;
            }
            through += between.character;
        }
        consider(through);
    }
    return best;
}

void TerminalDisplay::sendChanges() {
    std::string out;
    // Where erasing leaves the terminal's own background, blanks are written as
    // spaces over black, even after a clear.
    const bool erases_black = terminal.erasesInBackgroundColor();
    if (everything) {
        out += terminal.clearScreen();
        // After the clear the old frame counts as blank, so where erasing gives black only the
        // cells that differ from a blank are sent.
        std::fill(shown.begin(), shown.end(), Cell());
        cursor_row = -1;
        ink = Color::BLACK;
    }
    const bool all_changed = everything && !erases_black;
    const std::vector<Cell>& cells = next.getCells();
    const std::string erase_rest = erases_black ? terminal.eraseToEndOfLine() : "";
    for (int row = 0; row < grid_rows; ++row) {
        const size_t first = static_cast<size_t>(row * grid_columns);
        const auto changed = [&](int column) {
            return all_changed || !(cells[first + static_cast<size_t>(column)] ==
                                    shown[first + static_cast<size_t>(column)]);
        };
        const auto nextChange = [&](int from) {
            while (from < grid_columns && !changed(from)) {
                ++from;
            }
            return from;
        };
        // From here to the row's end the new frame is blank.
        int blank_from = grid_columns;
        while (blank_from > 0 &&
               cells[first + static_cast<size_t>(blank_from - 1)].character == ' ') {
            --blank_from;
        }
        int last_change = grid_columns - 1;
        while (last_change >= 0 && !changed(last_change)) {
            --last_change;
        }
        for (int column = nextChange(0); column < grid_columns; column = nextChange(column)) {
            // Erasing the rest pays when its bytes are no more than the columns up to the last
            // change: with changes from column 40 to 60 it may take up to 21 bytes. It also
            // finishes the row.
            if (column >= blank_from && !erase_rest.empty() &&
                static_cast<int>(erase_rest.size()) <= last_change - column + 1) {
                out += arrival(row, cursor_column, column) + erase_rest;
                cursor_row = row;
                cursor_column = column;
                break;
            }
            out += arrival(row, cursor_column, column);
            // Set before the costs below are worked out, since arrival() offers its short ways
            // only on the cursor's own row.
            cursor_row = row;
            cursor_column = column;
            // The run of cells alike from here, up to the last of them that changed.
            const Cell cell = cells[first + static_cast<size_t>(column)];
            int end = column + 1;
            for (int i = column + 1;
                 i < grid_columns && cells[first + static_cast<size_t>(i)] == cell; ++i) {
                if (changed(i)) {
                    // Unchanged cells inside the run are written again, those after its last
                    // change are not: with "aaaa" at columns 3 to 6 and changes at 3 and 5, end is
                    // 6 and three cells go out.
                    end = i + 1;
                }
            }
            const int count = end - column;
            if (cell.character != ' ' && cell.color != ink) {
                out += terminal.setColor(color_numbers[static_cast<size_t>(cell.color)]);
                ink = cell.color;
            }
            std::string written(static_cast<size_t>(count), cell.character);
            const std::string repeated = count > 1 ? terminal.repeat(cell.character, count) : "";
            if (!repeated.empty() && repeated.size() < written.size()) {
                written = repeated;
            }
            int after = end;
            if (cell.character == ' ') {
                // Erasing leaves the cursor at the run's start: it pays only with the
                // way on to the next change.
                const std::string erased = erases_black ? terminal.eraseCharacters(count) : "";
                const int on = nextChange(end);
                const size_t written_cost =
                    written.size() + (on < grid_columns ? arrival(row, end, on).size() : 0);
                const size_t erased_cost =
                    erased.size() + (on < grid_columns ? arrival(row, column, on).size() : 0);
                // Both costs include the way to the next change, counted from the run's end after
                // writing and from its start after erasing. With no further change in the row,
                // just the bytes themselves count.
                if (!erased.empty() && erased_cost < written_cost) {
                    written = erased;
                    after = column;
                }
            }
            out += written;
            cursor_column = after;
            // At the terminal's last column the cursor waits to wrap: no telling where.
            if (left + cursor_column >= terminal_width) {
                // An 80-column grid filling an 80-column terminal reaches this after its last
                // cell, and the next arrival is an absolute move. With 81 columns the cursor stays
                // known.
                cursor_row = -1;
            }
            column = end;
        }
    }
    everything = false;
    // A frame without changes sends nothing, not even the frame marks.
    if (!out.empty()) {
        terminal.write(terminal.beginFrame() + out + terminal.endFrame());
    }
}

}  // namespace tw
