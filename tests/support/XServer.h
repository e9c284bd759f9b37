#pragma once

#include <sys/types.h>

#include <string>

namespace tw_test {

// An Xvfb server of a test's own, so no other test's window can cover its windows
// or take their keyboard focus. Xvfb picks a free display number itself; the server
// is killed with the object.
class XServer {
public:
    // Servers started by xvfb-run, or bare, reset whenever their last client leaves;
    // clients connecting during a reset are turned away.
    enum class Reset : int { Never = 0, WhenLastClientLeaves = 1 };

    // The screen's size in pixels, as "WIDTHxHEIGHT".
    explicit XServer(Reset reset = Reset::Never, const std::string& screen = "1280x1024");
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& display() const { return name; }
    // Makes it this process's DISPLAY, for SFML and the xdotool it runs.
    void makeDefault() const;

private:
    pid_t pid = -1;
    std::string name;
};

// Openbox managing a server's windows, as on a desktop: frames, focus, moves and resizes
// that honour each window's size hints. Ended with the object.
class WindowManager {
public:
    explicit WindowManager(const XServer& server);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Waits until it manages the server's windows (it has announced itself on the root
    // window); false when it did not in the time given.
    bool waitUntilManaging(int timeout_ms) const;

private:
    pid_t pid = -1;
    std::string display;
};

// One server for the rest of the process, made its DISPLAY; call before the first window
// is made. It outlives the engine's singletons, whose windows must be gone before
// their server is: it ends with the process.
const XServer& privateDisplay();

}  // namespace tw_test
