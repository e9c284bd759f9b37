#pragma once

#include <functional>
#include <string>

namespace tw_test {

// A pseudo-terminal of a given size, to run code in a child process whose controlling
// terminal it is: there /dev/tty is this terminal, as it is for a program started in a
// terminal window, and TERM is TERMINAL_TYPE. What the child writes to the terminal is
// read and kept.
class PseudoTerminal {
public:
    // Debian's ncurses-base always has its terminfo entry.
    static constexpr const char* TERMINAL_TYPE = "xterm";

    explicit PseudoTerminal(int width = 80, int height = 24);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Runs body in the child and returns its result as the child's exit status, or -1
    // when the child did not end normally within the time. shown_so_far, when given, is
    // called here with everything written so far each time more of it arrives.
    int run(const std::function<int()>& body, int timeout_ms = 60000,
            const std::function<void(const std::string&)>& shown_so_far = nullptr);

    // The terminal's side that the child may type into: writing here is typing.
    int keyboard() const { return master; }
    // Everything the child wrote to the terminal.
    const std::string& output() const { return shown; }

private:
    int master = -1;
    std::string slave_name;
    std::string shown;
};

}  // namespace tw_test
