#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "XServer.h"

namespace sf {
class Image;
}
struct _XDisplay;

namespace tw_test {

// The real game program, started in a scratch copy of the run directory under an X
// server of its own, driven with real key presses and read back by screenshots.
class Program {
public:
    // The server's screen is "WIDTHxHEIGHT" pixels.
    explicit Program(XServer::Reset reset = XServer::Reset::Never,
                     const std::string& screen = "1280x1024");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Removes a file of the scratch run directory before start(), e.g. "sprites/star-spr.txt".
    void removeAsset(const std::string& relative_path) const;
    // Replaces (or adds) a file of the scratch run directory before start().
    void writeAsset(const std::string& relative_path, const std::string& contents) const;
    // Extra environment for the program; a value of "" unsets the variable. DISPLAY
    // names the program's own server, XDG_DATA_HOME the folder "data" and XDG_CONFIG_HOME
    // the folder "config" of the scratch directory, unless set here.
    void setEnvironment(const std::string& name, const std::string& value);

    // Sends the program's standard output to this file (e.g. "/dev/full") instead of
    // the one output() reads.
    void setOutput(const std::string& path) { output_file = path; }

    // Runs the program in the scratch directory with these command-line arguments.
    void start(const std::vector<std::string>& arguments = {});
    // Waits for the program's window; false when none appeared in time.
    bool waitForWindow();
    // Waits for a window of the program other than the one found so far, as after the
    // program made its window anew, and takes it for the keys and pictures from now on.
    bool waitForNewWindow();
    // The program's X server, e.g. for a picture reader of the test's own.
    const XServer& xServer() const { return server; }
    // Waits, without connecting to the X server, until the program opens its first
    // sprite file, which it does once its window exists; false when it ended first or
    // was still short of that after the time.
    bool waitForSpriteLoading(int timeout_ms);
    // Presses and releases a key by its X name ("space", "c", "Escape", "a").
    void tap(const std::string& key) const;
    void press(const std::string& key) const;
    void release(const std::string& key) const;
    // Asks the window to close as a window manager does when its close button is
    // pressed: a WM_DELETE_WINDOW message under the WM_PROTOCOLS the window takes part in.
    void closeWindow() const;
    // Asks for the window to be resized, as a player dragging its frame would: a window
    // manager gives it the size within its hints.
    void resize(int width, int height) const;
    // The server's key repeat, on from its start. A held key repeats as release-press
    // pairs, and SFML hides the release only when its press has already come in, which
    // on a busy machine it sometimes has not: a test that holds a key turns it off.
    void setKeyRepeat(bool on) const;
    // Sends xdotool key commands in one go, e.g. "keydown c keydown space keyup c".
    void keys(const std::string& sequence) const;
    // Gives the keyboard focus to another window of the server, made for the purpose, as
    // a notification that pops up would take it. The next key sent focuses the game again.
    void focusElsewhere();
    // A picture of the window as it is now, read straight from the X server: quick
    // enough to follow a crate swinging across the screen. Given rows > 0, only that many
    // pixel rows from top, the whole width: quicker still on a large screen.
    bool screenshot(sf::Image& image, int top = 0, int rows = 0) const;

    // The exit status once the program has ended, or -1000 when it is still running
    // after the given time (it is then killed).
    int waitForExit(int timeout_ms);
    bool isRunning();

    pid_t processId() const { return pid; }
    std::string log() const;
    std::string output() const;
    std::string errors() const;
    const std::string& directory() const { return scratch.path(); }

private:
    // Runs a command against the program's X server.
    std::string x(const std::string& command) const;

    ScratchDir scratch;
    XServer server;
    std::map<std::string, std::string> environment;
    std::string output_file;
    pid_t pid = -1;
    std::string window;
    // Reports the opening of files in the scratch sprites/ folder; -1 before start().
    int sprite_watch = -1;
    // The connection that holds focusElsewhere()'s window open.
    _XDisplay* other_client = nullptr;
};

// Runs a shell command and returns what it printed.
std::string runCommand(const std::string& command);

}  // namespace tw_test
