#pragma once

#include <string>

#include "Color.h"

namespace tw {

// The terminal the program was started from (/dev/tty), described by its terminfo
// entry. open() only reads the description; takeOver() then puts the terminal in raw
// mode on the alternate screen with the cursor hidden, and restore() undoes all of it.
// The restore also runs on exit() and on the signals that end the program (it then
// dies of the signal as usual), and around a stop by Ctrl-Z. One terminal a process.
class Terminal {
public:
    Terminal() = default;
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // -1 after a message when there is no terminal, or its terminfo entry is unknown
    // or cannot move the cursor.
    [[nodiscard]] int open();
    void takeOver();
    void restore();
    bool isTakenOver() const;

    // Columns and rows as the terminal reports them now.
    void getSize(int& width, int& height) const;
    // True once after the terminal changed size or came back from a stop: whatever
    // it showed must be drawn again.
    bool needsRedraw();

    // terminfo's sequences, empty where the terminal has none.
    std::string moveTo(int row, int column) const;
    // A colour by its terminal number, 0 to 15; a terminal of fewer than 16 colours
    // shows the bright ones (8 to 15) as their plain ones.
    std::string setColor(int number) const;
    std::string clearScreen() const;

    void write(const std::string& bytes);
    // Everything write() sent since open().
    long long getBytesWritten() const { return bytes_written; }

    // What the terminal has sent, without waiting; 0 when nothing is pending.
    int read(char* buffer, int size);
    // Drops what was typed and not yet read.
    void discardInput();
    // A string capability of the terminfo entry by its name ("kcuu1"), or "".
    std::string getCapability(const char* name) const;

    // The kitty keyboard protocol's key events with releases: asked for only once the
    // terminal has answered that it offers them.
    void enableKeyEvents();
    bool hasKeyEvents() const { return key_events; }

private:
    int fd = -1;
    long long bytes_written = 0;
    bool key_events = false;
};

}  // namespace tw
