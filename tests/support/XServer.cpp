/*
 * Runs Xvfb and openbox as child processes that live as long as the objects that started them.
 * Constructing a server blocks until Xvfb reports its display number through a pipe, so the name
 * is ready afterwards. Constructing a window manager returns right after the fork, so
 * waitUntilManaging has to be called before relying on it. Both destructors terminate their child
 * and then reap it.
 */
#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace tw_test {

XServer::XServer(Reset reset, const std::string& screen) {
    const std::string depth = screen + "x24";
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        // A test that crashes or never destroys its server leaves none behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipe_ends[0]);
        // The write end stays open across execlp, and Xvfb writes its display number and a newline
        // to it.
        const std::string fd = std::to_string(pipe_ends[1]);
        const int null_device = open("/dev/null", O_WRONLY);
        dup2(null_device, STDOUT_FILENO);
        dup2(null_device, STDERR_FILENO);
        const char* reset_option = reset == Reset::Never ? "-noreset" : "-reset";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", depth.c_str(),
               reset_option, "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only if execlp fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held a write end too, the read below would never see end of file if Xvfb
    // died without reporting.
    close(pipe_ends[1]);
    std::string number;
    char ch;
    while (pid > 0 && read(pipe_ends[0], &ch, 1) == 1 && ch != '\n') {
        number += ch;
    }
    close(pipe_ends[0]);
    if (!number.empty()) {
        name = ":" + number;
    }
}

XServer::~XServer() {
    // A failed pipe or fork leaves pid at -1, and kill(-1) would signal every process the user may
    // signal.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

WindowManager::WindowManager(const XServer& server) : display(server.display()) {
    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null_device = open("/dev/null", O_WRONLY);
        dup2(null_device, STDOUT_FILENO);
        dup2(null_device, STDERR_FILENO);
        // Set in the child only, so the test's own DISPLAY is unchanged.
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
}

WindowManager::~WindowManager() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

bool WindowManager::waitUntilManaging(int timeout_ms) const {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return false;
    }
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    bool managing = false;
    while (!managing && std::chrono::steady_clock::now() < deadline) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The call also returns Success when the property does not exist, with no items, so the
        // item count is what decides.
        managing =
            XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False,
                               XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
            items == 1;
        if (data != nullptr) {
            XFree(data);
        }
        if (!managing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    XCloseDisplay(connection);
    return managing;
}

void XServer::makeDefault() const {
    setenv("DISPLAY", name.c_str(), 1);
}

// Never destroyed: the server ends with the process, after the singletons' windows,
// whichever of them was made first.
const XServer& privateDisplay() {
    // No destructor runs for this server; the parent-death signal set in its child is what ends
    // Xvfb.
    static const XServer* const server = new XServer;
    // Repeated on each call, so it also takes DISPLAY back from another server made the default in
    // between.
    server->makeDefault();
    return *server;
}

}  // namespace tw_test
