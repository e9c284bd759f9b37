/*
 * Gives test code a terminal of its own by forking a child onto the slave side while the parent
 * reads the master side. The constructor opens the pair and sets its size, and run() then collects
 * output until the child ends or its time is up. The collected text is not cleared between runs,
 * so output() covers them all.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace tw_test {

PseudoTerminal::PseudoTerminal(int width, int height) {
    // O_NOCTTY keeps the test process from taking this as its own controlling terminal. The slave
    // can be opened only after grantpt() and unlockpt().
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    slave_name = ptsname(master);
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    (void)ioctl(master, TIOCSWINSZ, &size);
}

PseudoTerminal::~PseudoTerminal() {
    close(master);
}

// The body works on the child's copy of memory, so what it changes is not seen here; only its exit
// status and terminal output come back.
int PseudoTerminal::run(const std::function<int()>& body, int timeout_ms,
                        const std::function<void(const std::string&)>& shown_so_far) {
    const pid_t child = fork();
    if (child == 0) {
        // A new session without a terminal takes the first one it opens as its own.
        if (setsid() < 0) {
            _exit(126);
        }
        const int terminal = open(slave_name.c_str(), O_RDWR);
        if (terminal < 0) {
            _exit(126);
        }
        // Whoever runs the tests, the terminal is a known one.
        setenv("TERM", TERMINAL_TYPE, 1);
        const int result = body();
        // _exit() does not flush stdio, so text still buffered by the body would be lost without
        // this.
        std::fflush(nullptr);
        _exit(result);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    char buffer[4096];
    while (true) {
        pollfd readable{master, POLLIN, 0};
        if (poll(&readable, 1, 10) > 0 && (readable.revents & POLLIN) != 0) {
            const ssize_t got = read(master, buffer, sizeof(buffer));
            if (got > 0) {
                shown.append(buffer, static_cast<size_t>(got));
                if (shown_so_far) {
                    shown_so_far(shown);
                }
                // Reads on while there is output, because a child writing to a full terminal
                // buffer would block and never end.
                continue;
            }
        }
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
    }
    // What the child wrote just before it ended.
    pollfd readable{master, POLLIN, 0};
    while (poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) != 0) {
        const ssize_t got = read(master, buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        shown.append(buffer, static_cast<size_t>(got));
    }
    // Only the low eight bits of the result survive, so a body returning -1 gives 255 here, while
    // -1 means a timeout or death by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tw_test
