#pragma once

#include <cstdio>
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

    // Creates the file and writes its header. -1 after a message when it cannot.
    [[nodiscard]] int open(const std::string& path);
    void write(const DemoEvent& event);
    // Called by the input manager at the end of each frame's input.
    void flush();
    // Writes the end line and closes the file.
    void finish(int end_step);

private:
    void writeLine(const std::string& line);
    void failed();

    std::FILE* file = nullptr;
    std::string file_name;
    bool write_failed = false;
};

}  // namespace tw
