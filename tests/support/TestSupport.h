#pragma once

#include <functional>
#include <string>

namespace tw_test {

// What the game reads from its run directory.
inline constexpr const char* GAME_DATA[] = {"sprites", "sounds", "demos", "tw-font.ttf"};

// A fresh empty directory made the working directory for the life of the object,
// so that each test's "tallowick.log" and fixture files are its own.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir; }
    // Writes a file below the directory (parent folders included) and returns its path.
    std::string write(const std::string& name, const std::string& contents) const;
    // Copies the program's GAME_DATA from the build's run directory, so that the game
    // can play here.
    void copyGameData() const;

private:
    std::string dir;
    std::string previous;
};

// An environment variable set for the life of the object; what was there before (or
// its absence) comes back with its end, for the later tests of the process.
class ScopedVariable {
public:
    ScopedVariable(const std::string& name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name;
    bool was_set = false;
    std::string previous;
};

// The whole text of a file, or an empty string when it cannot be read.
std::string readFile(const std::string& path);

// For a case that needs a process of its own: the audio device, or SFML's one X
// display, chosen afresh. True when this process runs the case alone (as ctest runs
// each case); otherwise the case is run alone by a child of this program, its failures
// or its skip are this case's, and false: the caller leaves the case there.
bool inAProcessOfItsOwn();

// Runs `body` in a forked copy of this process, which exits with its result at once
// (no destructors, no atexit handlers), for a step that may hang or must run as a
// process of its own. Its exit status; -1 when it did not end within the time (it is
// then killed), -2 when it ended by a signal.
int runInChild(const std::function<int()>& body, int timeout_ms);
// Waits for a child that is already running, as runInChild() does.
int waitForChild(int pid, int timeout_ms);

}  // namespace tw_test
