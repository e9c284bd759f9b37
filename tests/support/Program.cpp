/*
 * Runs the built game as a child process under its own X server and drives it from outside. Assets
 * and environment are prepared first, start() forks and executes the program in the scratch
 * directory, and waitForWindow() then finds the window id that keys, resizing, closing and
 * screenshots depend on. Keys and resizing go through xdotool in a shell, while the other window
 * work uses Xlib directly. waitForExit() collects the status and clears the process id, and the
 * destructor kills a program that is still there.
 */
#include "Program.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "DisplaySupport.h"

// Xlib's macros (None, Status...) clash with SFML's names, so it comes last.
#include <X11/Xlib.h>

namespace tw_test {

namespace fs = std::filesystem;

namespace {

const char* const OUTPUT_FILE = "program-output.txt";
const char* const ERRORS_FILE = "program-errors.txt";

}  // namespace

// Returns standard output only; the exit status is dropped, so a command that fails without
// printing looks the same as one that could not be started: both give an empty string.
std::string runCommand(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    std::array<char, 256> buffer;
    size_t read;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        text.append(buffer.data(), read);
    }
    pclose(pipe);
    return text;
}

Program::Program(XServer::Reset reset, const std::string& screen) : server(reset, screen) {
    scratch.copyGameData();
}

// This body runs before the members are destroyed, so the program and the extra X connection are
// gone before the server and the scratch directory go. The waitpid() after the kill keeps the dead
// child from staying behind as a zombie.
Program::~Program() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (sprite_watch >= 0) {
        close(sprite_watch);
    }
    if (other_client != nullptr) {
        XCloseDisplay(other_client);
    }
}

// The shell applies the DISPLAY prefix to the first command of a pipeline only, so the command
// that talks to the X server has to come first, as xdotool under timeout does in waitForWindow().
std::string Program::x(const std::string& command) const {
    return runCommand("DISPLAY=" + server.display() + " " + command);
}

void Program::removeAsset(const std::string& relative_path) const {
    fs::remove(fs::path(scratch.path()) / relative_path);
}

void Program::writeAsset(const std::string& relative_path, const std::string& contents) const {
    scratch.write(relative_path, contents);
}

void Program::setEnvironment(const std::string& name, const std::string& value) {
    environment[name] = value;
}

void Program::start(const std::vector<std::string>& arguments) {
    // emplace() leaves an existing entry alone, so a value from setEnvironment() wins over these
    // defaults, even an empty one, which makes the child unset the variable.
    environment.emplace("DISPLAY", server.display());
    // The player's best score is never a test's to read or change.
    environment.emplace("XDG_DATA_HOME", scratch.path() + "/data");
    // Nor are the player's settings.
    environment.emplace("XDG_CONFIG_HOME", scratch.path() + "/config");
    const std::string program = std::string(TW_RUN_DIR) + "/tallowick";
    const std::string output =
        output_file.empty() ? scratch.path() + "/" + OUTPUT_FILE : output_file;
    const std::string errors = scratch.path() + "/" + ERRORS_FILE;
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv() finds the end of the arguments by this null pointer. The others point into program
    // and arguments, which stay alive until the call.
    argv.push_back(nullptr);
    // The watch is in place before the fork, so not even the earliest opening of a sprite is
    // missed. IN_CLOEXEC keeps the descriptor out of the game program.
    sprite_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(sprite_watch, (scratch.path() + "/sprites").c_str(), IN_OPEN);
    pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        if (chdir(scratch.path().c_str()) != 0 || freopen(output.c_str(), "w", stdout) == nullptr ||
            freopen(errors.c_str(), "w", stderr) == nullptr) {
            // _exit() leaves the child without running the test process's exit handlers or
            // flushing its copied buffers. A failed set-up or execv() thus shows up in
            // waitForExit() as status 127.
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

bool Program::waitForWindow() {
    const std::string command = "timeout 20 xdotool search --sync --onlyvisible --pid " +
                                std::to_string(pid) + " 2>/dev/null | head -1";
    window = x(command);
    // xdotool ends the id with a newline, which has to go because the id is pasted into later
    // commands and compared in waitForNewWindow().
    while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) {
        window.pop_back();
    }
    if (window.empty()) {
        return false;
    }
    // Let the first frames reach the screen before anyone looks or types.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
}

// Polls about every 50 ms, as the old window may still be listed beside the new one. With old
// "100" and the output "100\n200\n", the first line is skipped, start moves to 4, and "200"
// becomes the window. On a timeout the old id stays.
bool Program::waitForNewWindow() {
    const std::string old = window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string found =
            x("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
        std::size_t start = 0;
        while (start < found.size()) {
            const std::size_t end = found.find('\n', start);
            const std::string id =
                found.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!id.empty() && id != old) {
                window = id;
                // As for the first window: its first frames reach the screen first.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return true;
            }
            start = end == std::string::npos ? found.size() : end + 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void Program::setKeyRepeat(bool on) const {
    Display* display = XOpenDisplay(server.display().c_str());
    if (display == nullptr) {
        return;
    }
    XKeyboardControl control;
    control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(display, KBAutoRepeatMode, &control);
    XCloseDisplay(display);
}

void Program::resize(int width, int height) const {
    x("xdotool windowsize " + window + " " + std::to_string(width) + " " + std::to_string(height));
}

void Program::keys(const std::string& sequence) const {
    x("xdotool windowfocus --sync " + window + " " + sequence);
}

// Alternates between a 20 ms wait on the watch and a look at the child. The event is never read
// off, so after one success later calls return true at once.
bool Program::waitForSpriteLoading(int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    pollfd watch{sprite_watch, POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        if (poll(&watch, 1, 20) > 0) {
            return true;
        }
        // Leaves an ended program waitable, so that waitForExit() still has its status.
        siginfo_t info{};
        // With WNOHANG, a child still running leaves si_pid at the 0 set above, so a match with
        // pid means that it has ended.
        if (pid <= 0 ||
            waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid == pid) {
            return false;
        }
    }
    return false;
}

void Program::focusElsewhere() {
    if (other_client == nullptr) {
        other_client = XOpenDisplay(server.display().c_str());
    }
    if (other_client == nullptr) {
        return;
    }
    const ::Window other =
        XCreateSimpleWindow(other_client, DefaultRootWindow(other_client), 0, 0, 64, 64, 0, 0, 0);
    XMapWindow(other_client, other);
    // Makes sure the server has handled the mapping before xdotool, on a connection of its own,
    // asks to focus the window; X refuses the focus to a window that is not viewable.
    XSync(other_client, False);
    x("xdotool windowfocus --sync " + std::to_string(other));
}

void Program::press(const std::string& key) const {
    keys("keydown " + key);
}

void Program::release(const std::string& key) const {
    keys("keyup " + key);
}

void Program::tap(const std::string& key) const {
    press(key);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release(key);
    // A few frames for the program to act and draw.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void Program::closeWindow() const {
    Display* display = XOpenDisplay(server.display().c_str());
    if (display == nullptr) {
        return;
    }
    XEvent message{};
    message.xclient.type = ClientMessage;
    // The id is the decimal text xdotool printed. std::stoul() throws on an empty string, so a
    // window must have been found first.
    message.xclient.window = std::stoul(window);
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the game.
    XSendEvent(display, message.xclient.window, False, NoEventMask, &message);
    XCloseDisplay(display);
}

bool Program::screenshot(sf::Image& image, int top, int rows) const {
    if (window.empty()) {
        return false;
    }
    Display* display = XOpenDisplay(server.display().c_str());
    if (display == nullptr) {
        return false;
    }
    // A window that has just gone (the program ended) must fail the shot, not the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool taken = readWindow(display, std::stoul(window), image, top, rows);
    XCloseDisplay(display);
    return taken;
}

bool Program::isRunning() {
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

// Looks every 20 ms without blocking. A normal exit gives -128 to 127, so that exit(-1), which the
// system reports as 255, comes back as -1; death by a signal gives -2000. Neither can be mistaken
// for the -1000 of a timeout.
int Program::waitForExit(int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Once collected, the number may be given to another process, so it is forgotten
            // before the destructor could kill it.
            pid = -1;
            return WIFEXITED(status) ? static_cast<signed char>(WEXITSTATUS(status)) : -2000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1000;
}

std::string Program::log() const {
    return readFile(scratch.path() + "/tallowick.log");
}

std::string Program::output() const {
    return readFile(scratch.path() + "/" + OUTPUT_FILE);
}

std::string Program::errors() const {
    return readFile(scratch.path() + "/" + ERRORS_FILE);
}

}  // namespace tw_test
