#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "DemoEvent.h"

namespace tw {

// A recorded run: the input events in the order they were delivered and the step
// the run ended on. The file is text, one line each:
//   tallowick-demo 1
//   12 key pressed space
//   40 mouse moved 50 12
//   41 mouse pressed left 3.5 2
//   90 close
//   90 end
// The end line is missing when the recording program was killed; the run then ends
// with its last event. Blank lines and lines starting with '#' are skipped. A last line
// without its newline was cut short as it was written: it is left out with a warning.
class Demo {
public:
    // The file version this engine writes, and the only one it reads.
    static constexpr int VERSION = 1;
    // Longer files are refused rather than read into memory without bound.
    static constexpr int MAX_EVENTS = 1000000;
    // Longer lines are refused as not a demo's.
    static constexpr int MAX_LINE_LENGTH = 200;

    // -1 after printing which line of the file is wrong; the demo is then empty.
    [[nodiscard]] int read(const std::string& path);
    // As read(), from a stream; name is what the messages call it.
    [[nodiscard]] int read(std::istream& in, const std::string& name);

    // The events in file order, which is the order they were delivered in.
    const std::vector<DemoEvent>& getEvents() const { return events; }
    // The step of the end line, or of the last event when there is none; -1 for no events.
    int getEndStep() const { return end_step; }

    // The file's first line, without its newline.
    static std::string header();
    // One event's line, without its newline.
    static std::string format(const DemoEvent& event);
    // The end line for a run that ended on that step, without its newline.
    static std::string formatEnd(int step);
    // A key's name in the files ("space", "f11", "a"), "none" for NO_KEY.
    static const char* keyName(Key key);
    // The key a name in the files stands for; false for a word that names no key.
    static bool keyFromName(const std::string& name, Key& key);

private:
    void forget();

    std::vector<DemoEvent> events;
    int end_step = -1;
};

}  // namespace tw
