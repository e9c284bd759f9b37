#include "Terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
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

#include "LogManager.h"

namespace tw {

namespace {

// Asks the kitty keyboard protocol for key events with releases, every key as an
// escape code (flags 1, 2 and 8); the pop undoes it. The queries ask whether the
// protocol is there and whether the terminal has synchronized output (DEC private
// mode 2026); the device attributes behind them make every terminal answer.
const char PUSH_KEY_EVENTS[] = "\x1b[>11u";
const char POP_KEY_EVENTS[] = "\x1b[<u";
const char QUERIES[] = "\x1b[?u\x1b[?2026$p\x1b[c";
// Between these a terminal with synchronized output shows nothing of a frame until all
// of it has come.
const char BEGIN_SYNCHRONIZED[] = "\x1b[?2026h";
const char END_SYNCHRONIZED[] = "\x1b[?2026l";

// From outside the program: taken on the main thread, between frames.
const int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int MAIN_THREAD_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH};
// The program's own faults: taken on the thread that made them, on a stack of their own
// so that a stack overflow still gives the terminal back.
const int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t CRASH_STACK_SIZE = 64 * 1024;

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
pthread_t main_thread;
alignas(16) char crash_stack[CRASH_STACK_SIZE];

// What the program prints while the terminal is taken goes to held instead (the
// standard streams that were the terminal, saved at open()); printed_up_to is how much
// of it was printed once the terminal was given back, logged_up_to how much was logged.
int held = -1;
int saved_output = -1;
int saved_error = -1;
volatile off_t printed_up_to = 0;
off_t logged_up_to = 0;

// False when the terminal refused the bytes (hung up, say).
bool writeAll(int to, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t sent = ::write(to, bytes, length);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += sent;
        length -= static_cast<size_t>(sent);
    }
    return true;
}

void writeAll(const char* bytes, size_t length) {
    (void)writeAll(tty, bytes, length);
}

// A standard stream that is the terminal drawn on (the session's own), duplicated to be
// put back; else -1.
int savedIfTerminal(int stream) {
    const pid_t session = tcgetsid(tty);
    if (session < 0 || !isatty(stream) || tcgetsid(stream) != session) {
        return -1;
    }
    return fcntl(stream, F_DUPFD_CLOEXEC, 3);
}

// The standard streams that were the terminal at open(), pointed elsewhere.
void pointStandardStreams(int output, int error) {
    if (saved_output >= 0) {
        (void)dup2(output, STDOUT_FILENO);
    }
    if (saved_error >= 0) {
        (void)dup2(error, STDERR_FILENO);
    }
}

void holdPrinted() {
    if (held >= 0) {
        pointStandardStreams(held, held);
    }
}

// Puts the standard streams back and prints what they held meanwhile.
void printHeld() {
    if (held < 0) {
        return;
    }
    pointStandardStreams(saved_output, saved_error);
    char buffer[4096];
    ssize_t got;
    while ((got = pread(held, buffer, sizeof(buffer), printed_up_to)) > 0) {
        if (!writeAll(tty, buffer, static_cast<size_t>(got))) {
            return;
        }
        printed_up_to = printed_up_to + got;
    }
}

// Both are async-signal-safe: they run from the handlers too.
void enter() {
    (void)tcsetattr(tty, TCSANOW, &raw_modes);
    writeAll(enter_sequence, enter_length);
    if (pushed_key_events != 0) {
        writeAll(PUSH_KEY_EVENTS, sizeof(PUSH_KEY_EVENTS) - 1);
    }
    holdPrinted();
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
    printHeld();
}

void leaveAtExit() {
    leave();
}

// A signal from outside that another thread took goes on to the main thread, so that
// the terminal is only ever written to from there.
bool passedToMainThread(int signal_number) {
    if (pthread_equal(pthread_self(), main_thread) != 0) {
        return false;
    }
    (void)pthread_kill(main_thread, signal_number);
    return true;
}

// The terminal is given back, then the signal does what it would have done.
void onCrash(int signal_number) {
    const int saved_errno = errno;
    leave();
    (void)sigaction(signal_number, &previous_actions[signal_number], nullptr);
    (void)raise(signal_number);
    errno = saved_errno;
}

void onEndingSignal(int signal_number) {
    if (!passedToMainThread(signal_number)) {
        onCrash(signal_number);
    }
}

void onStop(int signal_number) {
    if (passedToMainThread(signal_number)) {
        return;
    }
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
    (void)pthread_sigmask(SIG_UNBLOCK, &stop_set, nullptr);
    (void)sigaction(SIGTSTP, &ours, nullptr);
    if (was_taken) {
        enter();
    }
    errno = saved_errno;
}

void onResize(int signal_number) {
    if (!passedToMainThread(signal_number)) {
        redraw = 1;
    }
}

// A signal the program was started with ignored (nohup, a script's trap) stays so.
void handleUnlessIgnored(int signal_number, const struct sigaction& action) {
    (void)sigaction(signal_number, nullptr, &previous_actions[signal_number]);
    if (previous_actions[signal_number].sa_handler != SIG_IGN) {
        (void)sigaction(signal_number, &action, nullptr);
    }
}

void installHandlers() {
    if (handlers_installed) {
        return;
    }
    handlers_installed = true;
    std::atexit(leaveAtExit);
    stack_t crash_stack_area;
    std::memset(&crash_stack_area, 0, sizeof(crash_stack_area));
    crash_stack_area.ss_sp = crash_stack;
    crash_stack_area.ss_size = sizeof(crash_stack);
    (void)sigaltstack(&crash_stack_area, nullptr);
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    sigemptyset(&action.sa_mask);
    action.sa_handler = onEndingSignal;
    for (const int signal_number : ENDING_SIGNALS) {
        handleUnlessIgnored(signal_number, action);
    }
    action.sa_handler = onCrash;
    action.sa_flags = SA_ONSTACK;
    for (const int signal_number : CRASH_SIGNALS) {
        handleUnlessIgnored(signal_number, action);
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

// capability() as output() sends it.
std::string sent(const char* name) {
    return Terminal::output(capability(name).c_str());
}

// A capability with its parameters filled in, as output() sends it, or "" where the
// terminal has none.
std::string parametrised(const char* name, long first, long second = 0) {
    const std::string format = capability(name);
    if (format.empty()) {
        return "";
    }
    return Terminal::output(tparm(format.c_str(), first, second, 0L, 0L, 0L, 0L, 0L, 0L, 0L));
}

template <size_t SIZE>
void store(char (&buffer)[SIZE], size_t& length, const std::string& sequence) {
    length = std::min(sequence.size(), SIZE);
    std::memcpy(buffer, sequence.data(), length);
}

// Where tputs puts its characters, one by one.
std::string* tputs_output = nullptr;

int appendCharacter(int c) {
    *tputs_output += static_cast<char>(c);
    return c;
}

sigset_t mainThreadSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal_number : MAIN_THREAD_SIGNALS) {
        sigaddset(&signals, signal_number);
    }
    return signals;
}

// The terminal has hung up, and the hang-up signal did not come: the program ends as
// that signal would have ended it, or, where the signal was ignored or handled
// without ending it, as it does by default, for there is nothing left to play in.
[[noreturn]] void endAsHungUp() {
    (void)raise(SIGHUP);
    leave();
    struct sigaction by_default;
    std::memset(&by_default, 0, sizeof(by_default));
    by_default.sa_handler = SIG_DFL;
    (void)sigaction(SIGHUP, &by_default, nullptr);
    sigset_t hang_up;
    sigemptyset(&hang_up);
    sigaddset(&hang_up, SIGHUP);
    (void)pthread_sigmask(SIG_UNBLOCK, &hang_up, nullptr);
    (void)raise(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

bool hungUp() {
    struct pollfd state = {tty, 0, 0};
    return poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

MainThreadSignalsHeld::MainThreadSignalsHeld() {
    const sigset_t signals = mainThreadSignals();
    (void)pthread_sigmask(SIG_BLOCK, &signals, &previous);
}

MainThreadSignalsHeld::~MainThreadSignalsHeld() {
    (void)pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

Terminal::~Terminal() {
    restore();
    if (fd >= 0) {
        ::close(fd);
        tty = -1;
    }
}

std::string Terminal::output(const char* sequence) {
    std::string out;
    tputs_output = &out;
    (void)tputs(sequence, 1, appendCharacter);
    tputs_output = nullptr;
    return out;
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
    main_thread = pthread_self();
    if (held < 0) {
        held = memfd_create("printed while the terminal is taken", MFD_CLOEXEC);
        saved_output = savedIfTerminal(STDOUT_FILENO);
        saved_error = savedIfTerminal(STDERR_FILENO);
    }
    // Raw keys, but Ctrl-C, Ctrl-\ and Ctrl-Z still work as the player knows them.
    raw_modes = saved_modes;
    raw_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw_modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    raw_modes.c_cc[VMIN] = 0;
    raw_modes.c_cc[VTIME] = 0;

    // Bold characters over black from the start; the keypad sends terminfo's key
    // sequences while it is in transmit mode.
    const std::string attributes = sent("sgr0") + sent("bold") + parametrised("setab", 0);
    store(enter_sequence, enter_length,
          sent("smcup") + sent("smkx") + sent("civis") + attributes + sent("clear"));
    const std::string clear_if_no_alternate = capability("rmcup").empty() ? sent("clear") : "";
    store(leave_sequence, leave_length,
          sent("sgr0") + clear_if_no_alternate + sent("rmkx") + sent("cnorm") + sent("rmcup"));
    return 0;
}

void Terminal::takeOver() {
    if (fd < 0 || taken != 0) {
        return;
    }
    installHandlers();
    enter();
    write(QUERIES);
}

void Terminal::restore() {
    if (taken != 0) {
        logPrinted();
    }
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
    return parametrised("cup", row, column);
}

std::string Terminal::moveToColumn(int column) const {
    return parametrised("hpa", column);
}

std::string Terminal::moveRight(int count) const {
    return parametrised("cuf", count);
}

std::string Terminal::setColor(int number) const {
    if (number >= 8 && tigetnum("colors") < 16) {
        number -= 8;
    }
    return parametrised("setaf", static_cast<long>(number));
}

bool Terminal::erasesInBackgroundColor() const {
    return fd >= 0 && tigetflag("bce") > 0;
}

std::string Terminal::eraseToEndOfLine() const {
    return sent("el");
}

std::string Terminal::eraseCharacters(int count) const {
    return parametrised("ech", count);
}

std::string Terminal::repeat(char ch, int count) const {
    return parametrised("rep", static_cast<unsigned char>(ch), count);
}

std::string Terminal::clearScreen() const {
    return sent("clear");
}

std::string Terminal::getCapability(const char* name) const {
    return fd >= 0 ? capability(name) : "";
}

void Terminal::write(const std::string& bytes) {
    if (fd < 0) {
        return;
    }
    bool written = false;
    {
        const MainThreadSignalsHeld whole_frames;
        written = writeAll(fd, bytes.data(), bytes.size());
    }
    if (!written && hungUp()) {
        endAsHungUp();
    }
    bytes_written += static_cast<long long>(bytes.size());
}

void Terminal::logPrinted() {
    if (held < 0) {
        return;
    }
    const MainThreadSignalsHeld not_printed_meanwhile;
    std::fflush(stdout);
    std::fflush(stderr);
    std::string printed;
    char buffer[4096];
    ssize_t got;
    while ((got = pread(held, buffer, sizeof(buffer),
                        logged_up_to + static_cast<off_t>(printed.size()))) > 0) {
        printed.append(buffer, static_cast<size_t>(got));
    }
    size_t start = 0;
    for (size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        LogManager::getInstance().writeLog("%s", printed.substr(start, end - start).c_str());
    }
    logged_up_to += static_cast<off_t>(start);
}

int Terminal::read(char* buffer, int size) {
    if (fd < 0) {
        return 0;
    }
    struct pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0) {
        return 0;
    }
    if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        endAsHungUp();
    }
    if ((ready.revents & POLLIN) == 0) {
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

std::string Terminal::beginFrame() const {
    return synchronized_output ? BEGIN_SYNCHRONIZED : "";
}

std::string Terminal::endFrame() const {
    return synchronized_output ? END_SYNCHRONIZED : "";
}

void Terminal::enableSynchronizedOutput() {
    synchronized_output = fd >= 0;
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
