/*
 * Drives a tmux server of its own through the command line and turns what the pane shows into rows
 * of characters with a colour letter for each. The constructor only picks a socket name, which
 * tmux() puts into every command, so start() must come before keys, queries and captures have a
 * session to act on. capture() parses the escape sequences of one dump, and waitFor() repeats it
 * until a condition holds or the time is up.
 */
#include "TerminalPane.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Program.h"

namespace tw_test {

namespace {

// In the order of the terminal's colour codes: 32 less 30 is index 2, g.
const char COLOR_LETTERS[] = "krgybmcw";

// Single quotes for the shell.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
        // added and the string opened again: it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

std::string TerminalScreen::joined() const {
    std::string all;
    for (const std::string& row : text) {
        all += row + " ";
    }
    return all;
}

std::string TerminalScreen::colorsOf(const std::string& what) const {
    for (size_t row = 0; row < text.size(); ++row) {
        // Searched row by row, so a text running over a row's end is not found here.
        const size_t at = text[row].find(what);
        if (at != std::string::npos) {
            return colors[row].substr(at, what.size());
        }
    }
    return "";
}

TerminalPane::TerminalPane(int width, int height) : width(width), height(height) {
    static int panes = 0;
    // The process id keeps apart test programs running at once, the counter the panes of one
    // program.
    socket = "tallowick-test-" + std::to_string(getpid()) + "-" + std::to_string(panes++);
}

TerminalPane::~TerminalPane() {
    (void)tmux("kill-server");
    // The server leaves its socket behind.
    if (!socket_path.empty()) {
        (void)unlink(socket_path.c_str());
    }
}

std::string TerminalPane::tmux(const std::string& arguments) const {
    // The empty configuration keeps the user's own settings out. Error texts come back as output,
    // so a failed command does not show otherwise.
    return runCommand("tmux -f /dev/null -L " + socket + " " + arguments + " 2>&1");
}

void TerminalPane::start(const std::string& directory, const std::string& command) {
    // The server's own default terminal type, as a player's tmux would have.
    (void)tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
               " -c " + quoted(directory) + " " + quoted(command));
    // Asked while the server runs: once it is killed, the destructor could no longer learn the
    // path.
    socket_path = query("#{socket_path}");
}

void TerminalPane::close() const {
    (void)tmux("kill-server");
}

void TerminalPane::sendKeys(const std::string& keys) const {
    (void)tmux("send-keys " + keys);
}

void TerminalPane::resize(int new_width, int new_height) const {
    (void)tmux("resize-window -x " + std::to_string(new_width) + " -y " +
               std::to_string(new_height));
}

std::string TerminalPane::query(const std::string& format) const {
    std::string answer = tmux("display-message -p " + quoted(format));
    while (!answer.empty() && answer.back() == '\n') {
        answer.pop_back();
    }
    return answer;
}

TerminalScreen TerminalPane::capture() const {
    // -e keeps the colour sequences, -N the spaces at the row ends.
    const std::string dump = tmux("capture-pane -p -e -N");
    TerminalScreen screen;
    // -1 is the terminal's default colour. The attributes live outside the loop because a sequence
    // holds, over row ends too, until another changes it.
    int foreground = -1;
    bool bold = false;
    int background = -1;
    screen.text.emplace_back();
    screen.colors.emplace_back();
    for (size_t i = 0; i < dump.size(); ++i) {
        const char c = dump[i];
        if (c == '\n') {
            screen.text.emplace_back();
            screen.colors.emplace_back();
            continue;
        }
        if (c == '\x1b' && i + 1 < dump.size() && dump[i + 1] == '[') {
            const size_t end = dump.find('m', i);
            if (end == std::string::npos) {
                break;
            }
            std::string parameters = dump.substr(i + 2, end - i - 2);
            i = end;
            size_t start = 0;
            // With <= an empty list still runs once, and atoi makes it code 0, the reset. For
            // "1;32;40" start goes 0, 2, 5 and ends at 8: bold, foreground 2, background 0, so the
            // next letter is marked g.
            while (start <= parameters.size()) {
                size_t stop = parameters.find(';', start);
                stop = stop == std::string::npos ? parameters.size() : stop;
                const int code = std::atoi(parameters.substr(start, stop - start).c_str());
                if (code == 0) {
                    foreground = background = -1;
                    bold = false;
                } else if (code == 1) {
                    bold = true;
                } else if (code == 22) {
                    bold = false;
                } else if (code >= 30 && code <= 37) {
                    foreground = code - 30;
                } else if (code == 39) {
                    foreground = -1;
                } else if (code >= 40 && code <= 47) {
                    background = code - 40;
                } else if (code == 49) {
                    background = -1;
                }
                start = stop + 1;
            }
            continue;
        }
        screen.text.back() += c;
        if (c == ' ') {
            screen.colors.back() += '.';
        } else if (bold && background == 0 && foreground >= 0) {
            // A default background is -1, not 0, so it does not count as black.
            screen.colors.back() += COLOR_LETTERS[foreground];
        } else {
            screen.colors.back() += '?';
        }
    }
    // The last row's newline.
    if (screen.text.size() > 1 && screen.text.back().empty()) {
        screen.text.pop_back();
        screen.colors.pop_back();
    }
    // tmux leaves out the cells after a row's last one written, erased ones included:
    // they are blanks.
    const size_t pane_width = static_cast<size_t>(std::atoi(query("#{pane_width}").c_str()));
    // A row of 72 characters in a pane 80 wide gets 8 blanks, in both strings, to keep them
    // parallel.
    for (size_t row = 0; row < screen.text.size(); ++row) {
        const size_t shown = screen.text[row].size();
        if (shown < pane_width) {
            screen.text[row].append(pane_width - shown, ' ');
            screen.colors[row].append(pane_width - shown, '.');
        }
    }
    return screen;
}

bool TerminalPane::waitFor(const std::function<bool(const TerminalScreen&)>& seen,
                           int timeout_ms) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // A timeout of 0 gives false without a single look.
    while (std::chrono::steady_clock::now() < deadline) {
        if (seen(capture())) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool TerminalPane::waitForText(const std::string& text, int timeout_ms) const {
    return waitFor(
        [&](const TerminalScreen& screen) {
            return screen.joined().find(text) != std::string::npos;
        },
        timeout_ms);
}

}  // namespace tw_test
