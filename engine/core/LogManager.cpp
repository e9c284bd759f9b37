#include "LogManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "RegularFile.h"
#include "utility.h"

namespace tw {

LogManager::LogManager() { setType("LogManager"); }

LogManager::~LogManager() { shutDown(); }

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

int LogManager::startUp() {
    (void)Manager::startUp();
    if (log_file == nullptr) {
        // A link or a FIFO planted in the log's place, as in a folder another user can
        // write to, is never followed, emptied or waited on.
        std::string problem;
        const int fd = openRegularFile(log_file_name, O_WRONLY | O_CREAT | O_TRUNC, problem);
        if (fd >= 0 && (log_file = fdopen(fd, "w")) == nullptr) {
            (void)close(fd);
        }
    }
    return log_file != nullptr ? 0 : -1;
}

void LogManager::shutDown() {
    Manager::shutDown();
    if (log_file != nullptr) {
        std::fclose(log_file);
        log_file = nullptr;
    }
}

int LogManager::writeLog(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = writeLine(level, format, args);
    va_end(args);
    return written;
}

int LogManager::writeLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = writeLine(INT_MAX, format, args);
    va_end(args);
    return written;
}

int LogManager::writeLine(int level, const char* format, va_list args) {
    if (level < log_level || log_file == nullptr) {
        return -1;
    }
    std::fprintf(log_file, "[%s] ", getTimeString());
    const int written = std::vfprintf(log_file, format, args);
    std::fputc('\n', log_file);
    // Each line on its way to the disk before the next: a kill or a crash keeps the lines
    // that explain it.
    std::fflush(log_file);
    return written > 0 ? written : -1;
}

}  // namespace tw
