/*
 * Turns a stream of terminal bytes into a fixed grid of cells. Bytes go one at a time through a
 * small state machine: plain ones are printed at the cursor with the current pen, while escape
 * sequences are gathered until their last byte and then carried out on the cursor, pen, margins or
 * cells. All of that is state kept between bytes, so the order of the input decides the result.
 * Scrolling, line insertion and line deletion share one routine that shifts lines within the
 * margins. Two finished grids can then be compared by what is visible in them.
 */
#pragma once

// A terminal's picture replayed from the bytes sent to it, for the tools that compare or
// read back what a program drew in a terminal.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

inline constexpr int COLUMNS = 80;
inline constexpr int ROWS = 24;

// A cell as a terminal shows it: the character, its ink (0 to 7, -1 the terminal's
// own), its background likewise, and bold.
struct Cell {
    // These defaults are both the empty screen and the pen after a reset, so changing one changes
    // both.
    char ch = ' ';
    int ink = -1;
    int paper = -1;
    bool bold = false;
};

// What a picture shows of a cell: a blank's ink and weight do not show.
inline bool looksTheSame(const Cell& a, const Cell& b) {
    // The background is compared even for blanks, because a space over paper 0 looks different
    // from one over the terminal's own.
    if (a.ch != b.ch || a.paper != b.paper) {
        return false;
    }
    return a.ch == ' ' || (a.ink == b.ink && a.bold == b.bold);
}

// The part of an xterm that the game and ncurses use on it: printing with automatic
// margins, cursor moves, erasing, inserting and deleting, scrolling in a region,
// repeating, the colours and bold; anything else is read and ignored.
class Grid {
public:
    // Cells are indexed without bounds checks, so every cursor move has to keep row within 0 to 23
    // and column within 0 to 79.
    Grid() : cells(ROWS, std::vector<Cell>(COLUMNS)) {}

    // The parser's state outlives the call, so a sequence may be split between calls: ESC [ 3 and
    // then 1 m still sets the ink to 1.
    void feed(const std::string& bytes) {
        for (const char byte : bytes) {
            take(byte);
        }
    }

    // This is a live view that later bytes change; copy it to keep a snapshot. References to
    // single rows do not survive a shift of lines, which replaces the storage.
    const std::vector<std::vector<Cell>>& picture() const { return cells; }

    // The pen as the game's takeover leaves it: bold over black.
    void boldOverBlack() {
        // Only cells written afterwards are affected, and a rendition of 0 undoes it.
        pen.bold = true;
        pen.paper = 0;
    }

private:
    enum class State : int { TEXT, ESCAPE, CSI, CHARSET, STRING };

    void take(char byte) {
        switch (state) {
            case State::TEXT:
                text(byte);
                break;
            case State::ESCAPE:
                escape(byte);
                break;
            case State::CSI:
                // Digits and semicolons lie below 0x40, so they are collected until a final byte
                // arrives. ESC [ 12;5H reaches control as 'H' with "12;5" in sequence.
                if (byte >= 0x40 && byte <= 0x7e) {
                    state = State::TEXT;
                    control(byte);
                } else {
                    sequence += byte;
                }
                break;
            case State::CHARSET:
                // The byte that names the character set is swallowed; otherwise the B of ESC ( B
                // would be printed.
                state = State::TEXT;
                break;
            case State::STRING:
                // An operating-system command ends with BEL or ST.
                if (byte == '\a' || byte == '\\') {
                    state = State::TEXT;
                }
                break;
        }
    }

    void text(char byte) {
        switch (byte) {
            case '\x1b':
                state = State::ESCAPE;
                return;
            case '\r':
                column = 0;
                // Dropping the wrap keeps 80 characters followed by CR LF from moving down two
                // rows instead of one.
                pending_wrap = false;
                return;
            case '\n':
                lineFeed();
                return;
            case '\b':
                column = std::max(0, column - 1);
                pending_wrap = false;
                return;
            case '\t':
                // Tab stops are every 8 columns: column 5 goes to 8, 8 goes to 16, and 75 would go
                // to 80 but stops at 79.
                column = std::min(COLUMNS - 1, (column / 8 + 1) * 8);
                return;
            default:
                break;
        }
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would be
        // dropped as control characters.
        if (static_cast<unsigned char>(byte) < ' ') {
            return;
        }
        print(byte);
    }

    void print(char byte) {
        // The wrap is put off until another character comes, so filling the last column of the
        // bottom row does not scroll the screen by itself.
        if (pending_wrap) {
            column = 0;
            lineFeed();
            pending_wrap = false;
        }
        Cell cell = pen;
        cell.ch = byte;
        cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = cell;
        last_printed = byte;
        if (column == COLUMNS - 1) {
            pending_wrap = true;
        } else {
            ++column;
        }
    }

    void escape(char byte) {
        // Going back to text first means an unknown escape ends after this one byte; the cases
        // that need more input set another state.
        state = State::TEXT;
        switch (byte) {
            case '[':
                state = State::CSI;
                sequence.clear();
                break;
            case '(':
            case ')':
                state = State::CHARSET;
                break;
            case ']':
                state = State::STRING;
                break;
            case '7':
                // Only the position is saved, not the pen, and CSI s and u use the same slot.
                saved_row = row;
                saved_column = column;
                break;
            case '8':
                row = saved_row;
                column = saved_column;
                pending_wrap = false;
                break;
            case 'D':
                lineFeed();
                break;
            case 'E':
                column = 0;
                lineFeed();
                break;
            case 'M':
                if (row == top) {
                    scrollRegion(-1);
                } else {
                    row = std::max(0, row - 1);
                }
                break;
            case 'c':
                *this = Grid();
                break;
            default:
                break;
        }
    }

    // The added semicolon flushes the last number. An omitted number becomes -1, so "5;" gives 5
    // and -1, and an empty sequence gives a single -1, which lets a bare ESC [ m reset the pen.
    std::vector<int> parameters() const {
        std::vector<int> values;
        std::string digits;
        for (const char c : sequence + ";") {
            if (c == ';') {
                values.push_back(digits.empty() ? -1 : std::stoi(digits));
                digits.clear();
            } else if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        return values;
    }

    void control(char final) {
        // Private modes and the like (?1049h, >4;2m) change nothing the picture shows.
        if (!sequence.empty() && (sequence[0] == '?' || sequence[0] == '>' || sequence[0] == '<' ||
                                  sequence[0] == '=' || sequence[0] == '!')) {
            return;
        }
        const std::vector<int> values = parameters();
        // A missing parameter and an explicit 0 both take the default, so ESC [ 0A moves up one
        // row like ESC [ A.
        const auto at = [&](size_t i, int otherwise) {
            return i < values.size() && values[i] > 0 ? values[i] : otherwise;
        };
        const int n = at(0, 1);
        switch (final) {
            case 'H':
            case 'f':
                // Positions arrive counted from 1: "12;5" becomes row 11, column 4, and row 999
                // stops at 23.
                row = std::min(ROWS - 1, at(0, 1) - 1);
                column = std::min(COLUMNS - 1, at(1, 1) - 1);
                break;
            case 'A':
                row = std::max(0, row - n);
                break;
            case 'B':
                row = std::min(ROWS - 1, row + n);
                break;
            case 'C':
                column = std::min(COLUMNS - 1, column + n);
                break;
            case 'D':
                column = std::max(0, column - n);
                break;
            case 'G':
            case '`':
                column = std::min(COLUMNS - 1, n - 1);
                break;
            case 'd':
                row = std::min(ROWS - 1, n - 1);
                break;
            case 'K':
                // Here 0 is a choice of its own rather than a request for the default 1, so the
                // value is read directly and an omitted one becomes 0.
                eraseInLine(values.empty() ? 0 : std::max(0, values[0]));
                break;
            case 'J':
                eraseInDisplay(values.empty() ? 0 : std::max(0, values[0]));
                break;
            case 'X':
                for (int i = column; i < std::min(COLUMNS, column + n); ++i) {
                    blank(row, i);
                }
                break;
            case 'b':
                // Repeats go through print, so they use the present pen and wrap at the margin.
                for (int i = 0; i < n; ++i) {
                    print(last_printed);
                }
                break;
            case '@':
                insertCharacters(n);
                break;
            case 'P':
                deleteCharacters(n);
                break;
            case 'L':
                // Lines above the cursor stay put, and with the cursor outside the margins no line
                // moves.
                if (row >= top && row <= bottom) {
                    shiftLines(row, n);
                }
                column = 0;
                break;
            case 'M':
                if (row >= top && row <= bottom) {
                    shiftLines(row, -n);
                }
                column = 0;
                break;
            case 'S':
                scrollRegion(n);
                break;
            case 'T':
                scrollRegion(-n);
                break;
            case 'r':
                // The margins are kept counted from 0 and inclusive: "2;23" gives 1 and 22, and no
                // parameters give the whole screen.
                top = at(0, 1) - 1;
                bottom = at(1, ROWS) - 1;
                row = 0;
                column = 0;
                break;
            case 's':
                saved_row = row;
                saved_column = column;
                break;
            case 'u':
                row = saved_row;
                column = saved_column;
                break;
            case 'm':
                rendition(values);
                break;
            default:
                break;
        }
        pending_wrap = false;
    }

    // Codes apply from left to right on top of the current pen: "0;1;31" resets it, then makes it
    // bold, then sets ink 1.
    void rendition(const std::vector<int>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            const int value = std::max(0, values[i]);
            if (value == 0) {
                pen = Cell();
            } else if (value == 1) {
                pen.bold = true;
            } else if (value == 22) {
                pen.bold = false;
            } else if (value >= 30 && value <= 37) {
                pen.ink = value - 30;
            } else if (value == 39) {
                pen.ink = -1;
            } else if (value >= 40 && value <= 47) {
                pen.paper = value - 40;
            } else if (value == 49) {
                pen.paper = -1;
            } else if ((value == 38 || value == 48) && i + 2 < values.size() &&
                       values[i + 1] == 5) {
                (value == 38 ? pen.ink : pen.paper) = values[i + 2];
                // The index form's two extra values are skipped, or the 31 in "38;5;31" would also
                // be read as a colour code and set ink 1.
                i += 2;
            }
        }
    }

    // Erased cells take the pen's background, as on a terminal with bce.
    void blank(int r, int c) {
        Cell cell;
        cell.paper = pen.paper;
        cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell;
    }

    void eraseInLine(int how) {
        // With the cursor at column 10, 0 erases columns 10 to 79, 1 erases 0 to 10 including the
        // cursor's cell, and other values erase the whole line.
        const int from = how == 0 ? column : 0;
        const int to = how == 1 ? column + 1 : COLUMNS;
        for (int c = from; c < to; ++c) {
            blank(row, c);
        }
    }

    void eraseInDisplay(int how) {
        if (how != 1) {
            eraseInLine(0);
            for (int r = row + 1; r < ROWS; ++r) {
                for (int c = 0; c < COLUMNS; ++c) {
                    blank(r, c);
                }
            }
        }
        if (how != 0) {
            for (int r = 0; r < row; ++r) {
                for (int c = 0; c < COLUMNS; ++c) {
                    blank(r, c);
                }
            }
            for (int c = 0; c <= column && how == 1; ++c) {
                blank(row, c);
            }
        }
    }

    void insertCharacters(int n) {
        auto& line = cells[static_cast<size_t>(row)];
        // Working from the right reads each cell before it is overwritten. At column 10 with n 3,
        // column 79 takes 76, column 13 takes 10, and 10 to 12 become blank.
        for (int c = COLUMNS - 1; c >= column; --c) {
            if (c - n >= column) {
                line[static_cast<size_t>(c)] = line[static_cast<size_t>(c - n)];
            } else {
                blank(row, c);
            }
        }
    }

    void deleteCharacters(int n) {
        auto& line = cells[static_cast<size_t>(row)];
        // Deletion runs from the left for the same reason: at column 10 with n 3, column 10 takes
        // 13 and columns 77 to 79 become blank.
        for (int c = column; c < COLUMNS; ++c) {
            if (c + n < COLUMNS) {
                line[static_cast<size_t>(c)] = line[static_cast<size_t>(c + n)];
            } else {
                blank(row, c);
            }
        }
    }

    // Lines from..bottom move down by n (up for a negative n), blanks coming in.
    void shiftLines(int from, int n) {
        // Lines are read from the old grid and written to a copy, so one loop serves both
        // directions. From 0 to 23 with n 1, row 1 takes old row 0, row 0 becomes blank and old
        // row 23 is lost.
        std::vector<std::vector<Cell>> moved(cells);
        for (int r = from; r <= bottom; ++r) {
            const int source = r - n;
            if (source >= from && source <= bottom) {
                moved[static_cast<size_t>(r)] = cells[static_cast<size_t>(source)];
            } else {
                Cell cell;
                cell.paper = pen.paper;
                moved[static_cast<size_t>(r)].assign(COLUMNS, cell);
            }
        }
        cells.swap(moved);
    }

    // The region's lines move up by n (down for a negative n).
    void scrollRegion(int n) { shiftLines(top, -n); }

    void lineFeed() {
        // Only the bottom margin scrolls; a cursor below the region moves down and stops at the
        // last row. The column is kept.
        if (row == bottom) {
            scrollRegion(1);
        } else {
            row = std::min(ROWS - 1, row + 1);
        }
    }

    std::vector<std::vector<Cell>> cells;
    Cell pen;
    State state = State::TEXT;
    std::string sequence;
    int row = 0;
    int column = 0;
    int saved_row = 0;
    int saved_column = 0;
    int top = 0;
    int bottom = ROWS - 1;
    bool pending_wrap = false;
    // A repeat before anything was printed writes blanks.
    char last_printed = ' ';
};

using Picture = std::vector<std::vector<Cell>>;

// The first cell where two pictures differ, as "row r column c", or "".
inline std::string firstDifference(const Picture& a, const Picture& b) {
    // Both pictures must be at least 24 rows of 80 cells. The search goes row by row, so an
    // earlier row wins over an earlier column.
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            const Cell& x = a[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const Cell& y = b[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (!looksTheSame(x, y)) {
                std::ostringstream where;
                where << "row " << r << " column " << c << ": '" << x.ch << "' ink " << x.ink
                      << " paper " << x.paper << " bold " << x.bold << " against '" << y.ch
                      << "' ink " << y.ink << " paper " << y.paper << " bold " << y.bold;
                return where.str();
            }
        }
    }
    return "";
}

}  // namespace bench
