#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <thread>

#include "Program.h"
#include "XServer.h"

namespace {

// Pins this thread, and so the servers and programs it starts from now on, to the CPU
// it runs on, and keeps that CPU busy with a second thread. Server and program then take
// turns on one CPU, the way a start on a loaded machine goes, and a server's reset
// overlaps the program's next steps instead of finishing in the gap between them.
class OneBusyCpu {
public:
    OneBusyCpu() {
        sched_getaffinity(0, sizeof previous, &previous);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        spinner = std::thread([this] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    }
    ~OneBusyCpu() {
        stop = true;
        spinner.join();
        sched_setaffinity(0, sizeof previous, &previous);
    }
    OneBusyCpu(const OneBusyCpu&) = delete;
    OneBusyCpu& operator=(const OneBusyCpu&) = delete;

private:
    cpu_set_t previous;
    std::atomic<bool> stop{false};
    std::thread spinner;
};

// A server that resets when its last client leaves turns away whoever connects during
// the reset; the program's own look at the display must never leave it in that state
// when the window's connection is made. On one busy CPU the two race often enough that
// a dozen starts show it.
TEST(ResettingServerTest, EveryStartGetsItsWindow) {
    const OneBusyCpu busy;
    for (int start = 0; start < 12; ++start) {
        tw_test::Program program(tw_test::XServer::Reset::WhenLastClientLeaves);
        program.setEnvironment("ALSOFT_DRIVERS", "null");
        program.start();
        EXPECT_TRUE(program.waitForSpriteLoading(30000))
            << "start " << start << " ended with status " << program.waitForExit(1000) << ": "
            << program.output();
    }
}

}  // namespace
