#include "DemoRecorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Demo.h"

namespace tw {

DemoRecorder::~DemoRecorder() {
    close();
}

void DemoRecorder::close() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    if (!created_path.empty() && !begun) {
        std::error_code error;
        std::filesystem::remove(created_path, error);
    }
    created_path.clear();
    begun = false;
    write_failed = false;
}

int DemoRecorder::open(const std::string& path) {
    close();
    file_name = path;
    std::error_code error;
    const bool existed = std::filesystem::exists(path, error);
    // Appending never empties the file; begin() does, once there is a run to record.
    file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        std::printf("ERROR in DemoRecorder.open(): cannot create %s.\n", path.c_str());
        return -1;
    }
    if (!existed) {
        created_path = std::filesystem::absolute(path, error);
    }
    return 0;
}

void DemoRecorder::begin() {
    if (file == nullptr) {
        return;
    }
    begun = true;
    // Only a regular file can be emptied; a device or a pipe has nothing to keep.
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) &&
        ftruncate(fileno(file), 0) != 0) {
        failed();
    }
    writeLine(Demo::header());
    flush();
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
