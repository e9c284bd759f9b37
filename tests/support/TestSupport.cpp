/*
 * Gives tests surroundings that do not leak into one another: a working directory, environment
 * variables and child processes. The two scoped classes change state of the whole process, saving
 * the old in the constructor and putting it back in the destructor. inAProcessOfItsOwn() starts
 * the program again for the current test and takes over the outcome, while runInChild() only forks
 * and leaves the time limit to waitForChild().
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tw_test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "tallowick-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    dir = pattern;
    fs::current_path(dir);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error codes keep the destructor from throwing; the directory is left before it is
    // removed.
    fs::current_path(previous, ignored);
    fs::remove_all(dir, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& contents) const {
    const fs::path file = fs::path(dir) / name;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is written before its
    // path is returned.
    std::ofstream(file, std::ios::binary) << contents;
    return file.string();
}

void ScratchDir::copyGameData() const {
    for (const char* item : GAME_DATA) {
        fs::copy(fs::path(TW_RUN_DIR) / item, fs::path(dir) / item, fs::copy_options::recursive);
    }
}

ScopedVariable::ScopedVariable(const std::string& name, const std::string& value) : name(name) {
    const char* const old = std::getenv(name.c_str());
    was_set = old != nullptr;
    // Copied before setenv, which may invalidate the pointer from getenv.
    previous = was_set ? old : "";
    setenv(name.c_str(), value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
    if (was_set) {
        setenv(name.c_str(), previous.c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool inAProcessOfItsOwn() {
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    // This also stops the recursion: the child's filter leaves one test, so it gets true here and
    // runs the body.
    if (tests.test_to_run_count() == 1) {
        return true;
    }
    const testing::TestInfo& info = *tests.current_test_info();
    const std::string name = std::string(info.test_suite_name()) + "." + info.name();
    const std::string filter = "--gtest_filter=" + name;
    std::string log = (fs::temp_directory_path() / "tallowick-alone-XXXXXX").string();
    const int out = mkstemp(log.data());
    if (out < 0) {
        ADD_FAILURE() << "cannot make a file for the output of " << name;
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execl("/proc/self/exe", "alone", filter.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; the status is not 0, so the parent reports a failure.
        _exit(127);
    }
    close(out);
    int status = -1;
    // Without the check a failed fork's -1 would make waitpid wait for any child.
    const bool ended = child > 0 && waitpid(child, &status, 0) == child;
    const std::string output = readFile(log);
    std::remove(log.c_str());
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << name << ", run alone, failed:\n" << output;
    } else if (output.find("[  SKIPPED ] 1 test") != std::string::npos) {
        // GTEST_SKIP returns from its function without a value, so it needs a void lambda inside
        // this bool one.
        [&] { GTEST_SKIP() << name << ", run alone, was skipped:\n" << output; }();
    } else if (output.find("[  PASSED  ] 1 test.") == std::string::npos) {
        ADD_FAILURE() << name << " did not run alone:\n" << output;
    }
    return false;
}

int runInChild(const std::function<int()>& body, int timeout_ms) {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    return pid < 0 ? -1 : waitForChild(pid, timeout_ms);
}

int waitForChild(int pid, int timeout_ms) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    pid_t ended = 0;
    // WNOHANG gives 0 while the child still runs.
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
        // After the kill a blocking wait collects the child, so no zombie stays behind.
        if (std::chrono::steady_clock::now() > give_up) {
            (void)kill(pid, SIGKILL);
            (void)waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended < 0) {
        return -1;
    }
    // An exit with 3 gives 3, a crash by a signal -2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

}  // namespace tw_test
