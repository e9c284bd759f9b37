// Feeds arbitrary bytes to the demo reader. New inputs go to the first folder
// given, so keep the seeds apart:
//   demo_fuzz -max_total_time=600 scratch-corpus/ fuzz/demo-corpus/
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Demo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input prints a message; the fuzzer's own report is on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tw::Demo demo;
    if (demo.read(in, "fuzz") != 0) {
        if (!demo.getEvents().empty() || demo.getEndStep() != -1) {
            std::abort();
        }
        return 0;
    }
    // What was read is in step order and writes back to lines that read the same.
    std::string text = tw::Demo::header() + "\n";
    int step = -1;
    for (const tw::DemoEvent& event : demo.getEvents()) {
        if (event.step < step) {
            std::abort();
        }
        step = event.step;
        text += tw::Demo::format(event) + "\n";
    }
    if (demo.getEndStep() < step) {
        std::abort();
    }
    // A demo of nothing but its header has no end step to write.
    if (demo.getEndStep() >= 0) {
        text += tw::Demo::formatEnd(demo.getEndStep()) + "\n";
    }
    std::istringstream again_in(text);
    tw::Demo again;
    if (again.read(again_in, "again") != 0 || again.getEvents().size() != demo.getEvents().size()) {
        std::abort();
    }
    for (size_t i = 0; i < demo.getEvents().size(); i++) {
        if (tw::Demo::format(again.getEvents()[i]) != tw::Demo::format(demo.getEvents()[i])) {
            std::abort();
        }
    }
    return 0;
}
