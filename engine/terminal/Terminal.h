#pragma once

#include <signal.h>

#include <string>

#include "Color.h"

namespace tw {

// The terminal the program was started from (/dev/tty), described by its terminfo
// entry. open() only reads the description; takeOver() then puts the terminal in raw
// mode on the alternate screen with the cursor hidden, and restore() undoes all of it.
// The restore also runs on exit() and on the signals that end the program (it then
// dies of the signal as usual, a stack overflow too), and around a stop by Ctrl-Z. The
// signals from outside are handled on the thread that opened the terminal, and never
// while it writes to the terminal, so the restore never lands inside a frame. A terminal
// that hangs up ends the program as the hang-up signal does, even when that signal never
// comes (a shell in between caught it). While the terminal is taken, what the program
// prints to it (standard output and error) is kept aside, written to the log, and
// printed once the terminal is given back. One terminal a process.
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

    // terminfo's sequences as the terminal is to get them (output()), empty where the
    // terminal has none.
    std::string moveTo(int row, int column) const;
    std::string moveToColumn(int column) const;
    std::string moveRight(int count) const;
    // A colour by its terminal number, 0 to 15; a terminal of fewer than 16 colours
    // shows the bright ones (8 to 15) as their plain ones.
    std::string setColor(int number) const;
    std::string clearScreen() const;
    // Erasing leaves the cursor where it is, and leaves the background black only on a
    // terminal that erases in the background colour set (bce).
    bool erasesInBackgroundColor() const;
    std::string eraseToEndOfLine() const;
    std::string eraseCharacters(int count) const;
    // The character, then as many again as make count in all.
    std::string repeat(char ch, int count) const;

    // A terminfo string as tputs sends it: its padding marks ("$<5>") become the delay
    // the terminal asks for, or nothing where it needs none; never text.
    static std::string output(const char* sequence);

    void write(const std::string& bytes);
    // Writes to the log the lines printed since the last call while the terminal is
    // taken; called once a frame.
    void logPrinted();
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

    // What goes before and after a frame so that the terminal shows it whole: the
    // synchronized output mode's begin and end once the terminal has said that it has
    // the mode, empty before.
    std::string beginFrame() const;
    std::string endFrame() const;
    void enableSynchronizedOutput();

private:
    int fd = -1;
    long long bytes_written = 0;
    bool key_events = false;
    bool synchronized_output = false;
};

// While one lives, the signals that the terminal's handlers take on the main thread
// wait on the thread that made it; a thread started meanwhile (the audio device's)
// keeps them blocked for good, so that they always reach the main thread.
class MainThreadSignalsHeld {
public:
    MainThreadSignalsHeld();
    ~MainThreadSignalsHeld();
    MainThreadSignalsHeld(const MainThreadSignalsHeld&) = delete;
    MainThreadSignalsHeld& operator=(const MainThreadSignalsHeld&) = delete;

private:
    sigset_t previous;
};

}  // namespace tw
