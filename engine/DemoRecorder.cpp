/*
 * Writes formatted demo lines to a file that finish() closes after an end line, or the destructor
 * closes without one. While no file is open, writing and flushing do nothing.
 */
#include "DemoRecorder.h"

#include "Demo.h"

namespace tw {

DemoRecorder::~DemoRecorder() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

int DemoRecorder::open(const std::string& path) {
    file_name = path;
    file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::printf("ERROR in DemoRecorder.open(): cannot create %s.\n", path.c_str());
        return -1;
    }
    writeLine(Demo::header());
    // fprintf() may only fill the buffer; flushing here lets a header that cannot be written fail
    // the open.
    flush();
    return write_failed ? -1 : 0;
}

void DemoRecorder::write(const DemoEvent& event) {
    writeLine(Demo::format(event));
}

void DemoRecorder::flush() {
    if (file != nullptr && std::fflush(file) != 0) {
        failed();
    }
}

void DemoRecorder::finish(int end_step) {
    if (file == nullptr) {
        return;
    }
    writeLine(Demo::formatEnd(end_step));
    if (std::fclose(file) != 0) {
        failed();
    }
    // Cleared even after a failed close: fclose() ends the stream either way, and the destructor
    // must not close it again.
    file = nullptr;
}

void DemoRecorder::writeLine(const std::string& line) {
    if (file != nullptr && std::fprintf(file, "%s\n", line.c_str()) < 0) {
        failed();
    }
}

// Said once: the run goes on, and the demo keeps what was written before.
void DemoRecorder::failed() {
    if (!write_failed) {
        std::printf("ERROR in DemoRecorder.write(): cannot write %s.\n", file_name.c_str());
    }
    write_failed = true;
}

}  // namespace tw
