#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "DemoEvent.h"

namespace tw {

// Writes a demo file as the run goes (format in Demo.h). Flushed once per frame, so a
// run killed at any point leaves a file that plays up to its last finished frame.
class DemoRecorder {
public:
    DemoRecorder() = default;
    ~DemoRecorder();
    DemoRecorder(const DemoRecorder&) = delete;
    DemoRecorder& operator=(const DemoRecorder&) = delete;

    // Opens the file, creating it when it is missing but keeping what an existing one
    // holds, so that a run that fails to start loses no recording. -1 after a message
    // when it cannot. A file opened before is let go first, as the destructor would.
    [[nodiscard]] int open(const std::string& path);
    // Empties the file and writes its header: the recording begins.
    void begin();
    // Writes the event's line; reaches the disk at the next flush().
    void write(const DemoEvent& event);
    // Called by the input manager at the end of each frame's input.
    void flush();
    // Writes the end line and closes the file.
    void finish(int end_step);
    // True once a write has failed: the file does not hold the whole run.
    bool hasFailed() const { return write_failed; }

private:
    void close();
    void writeLine(const std::string& line);
    void failed();

    std::FILE* file = nullptr;
    std::string file_name;
    // A file this recorder made is removed again when the recording never began; by
    // this name, which holds wherever the program has gone since.
    std::string created_path;
    bool begun = false;
    bool write_failed = false;
};

}  // namespace tw
