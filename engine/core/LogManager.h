#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "Constants.h"
#include "Manager.h"

namespace tw {

// The log file, "tallowick.log" unless the game names its own, in the working
// directory and emptied at each start; only a regular file is used, never what a
// symbolic link in its place points to.
// A line is "[hh:mm:ss] message\n", written through to the file at once, and only when
// its level is at least the log level (2). Started by the game manager; the destructor
// closes a file that is still open, so a program that never calls shutDown() still keeps
// its log.
class LogManager : public Manager {
public:
    // The one log manager.
    static LogManager& getInstance();
    ~LogManager() override;

    // The started flag is set even when the file cannot be opened; then -1.
    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Characters of the message written, or -1 when nothing of it was written
    // (below the level, no open file, or an empty message).
    int writeLog(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Always written, whatever the level.
    int writeLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The lowest level written: 2. Messages the engine logs at level 1 stay out.
    int getLogLevel() const { return log_level; }

    // The file the next startUp() opens, relative to the working directory.
    void setLogFile(std::string file_name) { log_file_name = std::move(file_name); }
    const std::string& getLogFile() const { return log_file_name; }

private:
    LogManager();
    int writeLine(int level, const char* format, va_list args);

    std::FILE* log_file = nullptr;
    int log_level = 2;
    std::string log_file_name = LOG_FILE;
};

}  // namespace tw
