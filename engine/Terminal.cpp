#include "Terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// term.h defines a macro for every capability name (columns, lines, bell...), so it
// is included here only, and those names are not used as our own below.
#include <term.h>

namespace tw {

namespace {

// Asks the kitty keyboard protocol for key events with releases, every key as an
// escape code (flags 1, 2 and 8); the pop undoes it. The query asks whether the
// protocol is there; the device attributes behind it make every terminal answer.
const char PUSH_KEY_EVENTS[] = "\x1b[>11u";
const char POP_KEY_EVENTS[] = "\x1b[<u";
const char QUERY_KEY_EVENTS[] = "\x1b[?u\x1b[c";

const int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                              SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// What the signal handlers need, set up before they are installed and only read by
// them: the restore has to work from any point of the program.
int tty = -1;
struct termios saved_modes;
struct termios raw_modes;
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t pushed_key_events = 0;
volatile sig_atomic_t redraw = 0;
char enter_sequence[512];
size_t enter_length = 0;
char leave_sequence[512];
size_t leave_length = 0;
struct sigaction previous_actions[NSIG];
bool handlers_installed = false;

void writeAll(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t sent = ::write(tty, bytes, length);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        bytes += sent;
        length -= static_cast<size_t>(sent);
    }
}

// Both are async-signal-safe: they run from the handlers too.
void enter() {
    (void)tcsetattr(tty, TCSANOW, &raw_modes);
    writeAll(enter_sequence, enter_length);
    if (pushed_key_events != 0) {
        writeAll(PUSH_KEY_EVENTS, sizeof(PUSH_KEY_EVENTS) - 1);
    }
    taken = 1;
    redraw = 1;
}

void leave() {
    if (taken == 0) {
        return;
    }
    // First, so that a signal arriving meanwhile does not restore a second time.
    taken = 0;
    // The kitty protocol keeps one mode stack per screen: pop on the alternate one.
    if (pushed_key_events != 0) {
        writeAll(POP_KEY_EVENTS, sizeof(POP_KEY_EVENTS) - 1);
    }
    writeAll(leave_sequence, leave_length);
    (void)tcsetattr(tty, TCSANOW, &saved_modes);
}

void leaveAtExit() {
    leave();
}

// The terminal is given back, then the signal does what it would have done.
void onEndingSignal(int signal_number) {
    const int saved_errno = errno;
    leave();
    (void)sigaction(signal_number, &previous_actions[signal_number], nullptr);
    (void)raise(signal_number);
    errno = saved_errno;
}

void onStop(int) {
    const int saved_errno = errno;
    const bool was_taken = taken != 0;
    leave();
    struct sigaction stop_action;
    std::memset(&stop_action, 0, sizeof(stop_action));
    stop_action.sa_handler = SIG_DFL;
    struct sigaction ours;
    (void)sigaction(SIGTSTP, &stop_action, &ours);
    sigset_t stop_set;
    sigemptyset(&stop_set);
    sigaddset(&stop_set, SIGTSTP);
    (void)raise(SIGTSTP);
    // Unblocked, the signal stops the program; continued, it goes on from here.
    (void)sigprocmask(SIG_UNBLOCK, &stop_set, nullptr);
    (void)sigaction(SIGTSTP, &ours, nullptr);
    if (was_taken) {
        enter();
    }
    errno = saved_errno;
}

void onResize(int) {
    redraw = 1;
}

void installHandlers() {
    if (handlers_installed) {
        return;
    }
    handlers_installed = true;
    std::atexit(leaveAtExit);
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    sigemptyset(&action.sa_mask);
    action.sa_handler = onEndingSignal;
    // A signal the program was started with ignored (nohup, a script's trap) stays so.
    for (const int signal_number : ENDING_SIGNALS) {
        (void)sigaction(signal_number, nullptr, &previous_actions[signal_number]);
        if (previous_actions[signal_number].sa_handler != SIG_IGN) {
            (void)sigaction(signal_number, &action, nullptr);
        }
    }
    action.sa_handler = onStop;
    action.sa_flags = SA_RESTART;
    struct sigaction stop_before;
    (void)sigaction(SIGTSTP, nullptr, &stop_before);
    if (stop_before.sa_handler != SIG_IGN) {
        (void)sigaction(SIGTSTP, &action, nullptr);
    }
    action.sa_handler = onResize;
    (void)sigaction(SIGWINCH, &action, nullptr);
}

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return "";
    }
    return value;
}

template <size_t SIZE>
void store(char (&buffer)[SIZE], size_t& length, const std::string& sequence) {
    length = std::min(sequence.size(), SIZE);
    std::memcpy(buffer, sequence.data(), length);
}

}  // namespace

Terminal::~Terminal() {
    restore();
    if (fd >= 0) {
        ::close(fd);
        tty = -1;
    }
}

int Terminal::open() {
    if (fd >= 0) {
        return 0;
    }
    fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::printf("ERROR in DisplayManager.startUp(): no terminal to play in.\n");
        return -1;
    }
    int error = 0;
    if (setupterm(nullptr, fd, &error) != 0 || capability("cup").empty()) {
        std::printf("ERROR in DisplayManager.startUp(): cannot draw on a \"%s\" terminal.\n",
                    std::getenv("TERM") != nullptr ? std::getenv("TERM") : "");
        ::close(fd);
        fd = -1;
        return -1;
    }
    if (tcgetattr(fd, &saved_modes) != 0) {
        std::printf("ERROR in DisplayManager.startUp(): no terminal to play in.\n");
        ::close(fd);
        fd = -1;
        return -1;
    }
    tty = fd;
    // Raw keys, but Ctrl-C, Ctrl-\ and Ctrl-Z still work as the player knows them.
    raw_modes = saved_modes;
    raw_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw_modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    raw_modes.c_cc[VMIN] = 0;
    raw_modes.c_cc[VTIME] = 0;

    // Bold characters over black from the start; the keypad sends terminfo's key
    // sequences while it is in transmit mode.
    const std::string attributes =
        capability("sgr0") + capability("bold") +
        (capability("setab").empty()
             ? ""
             : std::string(tparm(capability("setab").c_str(), 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L)));
    store(enter_sequence, enter_length,
          capability("smcup") + capability("smkx") + capability("civis") + attributes +
              capability("clear"));
    const std::string clear_if_no_alternate =
        capability("rmcup").empty() ? capability("clear") : "";
    store(leave_sequence, leave_length,
          capability("sgr0") + clear_if_no_alternate + capability("rmkx") + capability("cnorm") +
              capability("rmcup"));
    return 0;
}

void Terminal::takeOver() {
    if (fd < 0 || taken != 0) {
        return;
    }
    installHandlers();
    enter();
    write(QUERY_KEY_EVENTS);
}

void Terminal::restore() {
    leave();
}

bool Terminal::isTakenOver() const {
    return taken != 0;
}

void Terminal::getSize(int& width, int& height) const {
    struct winsize size;
    if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        width = size.ws_col;
        height = size.ws_row;
        return;
    }
    width = fd >= 0 ? tigetnum("cols") : 0;
    height = fd >= 0 ? tigetnum("lines") : 0;
    if (width <= 0 || height <= 0) {
        width = 80;
        height = 24;
    }
}

bool Terminal::needsRedraw() {
    if (redraw == 0) {
        return false;
    }
    redraw = 0;
    return true;
}

std::string Terminal::moveTo(int row, int column) const {
    return tparm(capability("cup").c_str(), static_cast<long>(row), static_cast<long>(column), 0L,
                 0L, 0L, 0L, 0L, 0L, 0L);
}

std::string Terminal::setColor(int number) const {
    const std::string foreground = capability("setaf");
    if (foreground.empty()) {
        return "";
    }
    if (number >= 8 && tigetnum("colors") < 16) {
        number -= 8;
    }
    return tparm(foreground.c_str(), static_cast<long>(number), 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L);
}

std::string Terminal::clearScreen() const {
    return capability("clear");
}

std::string Terminal::getCapability(const char* name) const {
    return fd >= 0 ? capability(name) : "";
}

void Terminal::write(const std::string& bytes) {
    if (fd < 0) {
        return;
    }
    writeAll(bytes.data(), bytes.size());
    bytes_written += static_cast<long long>(bytes.size());
}

int Terminal::read(char* buffer, int size) {
    if (fd < 0) {
        return 0;
    }
    struct pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0 || (ready.revents & POLLIN) == 0) {
        return 0;
    }
    const ssize_t got = ::read(fd, buffer, static_cast<size_t>(size));
    return got > 0 ? static_cast<int>(got) : 0;
}

void Terminal::discardInput() {
    if (fd >= 0) {
        (void)tcflush(fd, TCIFLUSH);
    }
}

void Terminal::enableKeyEvents() {
    if (fd < 0 || key_events) {
        return;
    }
    key_events = true;
    pushed_key_events = 1;
    if (taken != 0) {
        write(PUSH_KEY_EVENTS);
    }
}

}  // namespace tw
