#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tw_test {

// One cell-by-cell look at a terminal: the characters row by row, and parallel to
// them r g y b m c w for the colour of each character drawn bold over black, '?' for
// one drawn otherwise and '.' for a blank.
struct TerminalScreen {
    std::vector<std::string> text;
    std::vector<std::string> colors;

    // All rows, one after the other with a space between.
    std::string joined() const;
    // The colours of the first place where what is found, or "" when it is not there.
    std::string colorsOf(const std::string& what) const;
};

// A tmux server of its own with one window of a given size, for running a program in
// a terminal as a player would, typing into it and reading it back.
class TerminalPane {
public:
    TerminalPane(int width, int height);
    ~TerminalPane();
    TerminalPane(const TerminalPane&) = delete;
    TerminalPane& operator=(const TerminalPane&) = delete;

    // Runs a shell command line in the pane, in directory.
    void start(const std::string& directory, const std::string& command);
    // The terminal goes away, as when its window is closed: the pane's programs see it
    // hang up.
    void close() const;
    // Typed as tmux's send-keys names them: "Space", "Escape", "C-c", "c".
    void sendKeys(const std::string& keys) const;
    void resize(int width, int height) const;
    // A tmux format for the pane, e.g. "#{alternate_on}".
    std::string query(const std::string& format) const;

    TerminalScreen capture() const;
    // Captures until seen says yes; false when it did not within the time.
    bool waitFor(const std::function<bool(const TerminalScreen&)>& seen,
                 int timeout_ms = 20000) const;
    // Until the text shows anywhere on the pane.
    bool waitForText(const std::string& text, int timeout_ms = 20000) const;

private:
    std::string tmux(const std::string& arguments) const;

    std::string socket;
    std::string socket_path;
    int width;
    int height;
};

}  // namespace tw_test
