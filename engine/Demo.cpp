/*
 * Turns input events into lines of text, and such text back into a checked list of events.
 * Formatting takes one event at a time and keeps nothing. Reading splits each line into words,
 * checks its step against the one before, then fills an event from the rest. The first error ends
 * the reading, is printed with its line number and empties the demo, so refused input leaves no
 * events behind. The same name tables serve both directions.
 */
#include "Demo.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tw {

namespace {

const char* const MAGIC = "tallowick-demo";

// Indexed by Key + 1, so that NO_KEY comes first.
const std::array<const char*, 68> KEY_NAMES = {
    "none",
    "space",
    "enter",
    "escape",
    "tab",
    "left-arrow",
    "right-arrow",
    "up-arrow",
    "down-arrow",
    "pause",
    "hyphen",
    "equal",
    "grave",
    "period",
    "comma",
    "slash",
    "left-control",
    "right-control",
    "left-shift",
    "right-shift",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "digit1",
    "digit2",
    "digit3",
    "digit4",
    "digit5",
    "digit6",
    "digit7",
    "digit8",
    "digit9",
    "digit0",
};
// The last name sits at index DIGIT0 + 1, so the size is 66 + 2 = 68. Only the length is checked:
// a key put in the middle of the enum needs its name at the same place here.
static_assert(static_cast<int>(Key::DIGIT0) + 2 == static_cast<int>(KEY_NAMES.size()));

// Indexed by MouseButton + 1.
const std::array<const char*, 4> BUTTON_NAMES = {"none", "left", "right", "middle"};

// There is no range check: value must lie from -1 to N - 2, which for the four button names is -1
// to 2.
template <typename Enum, size_t N>
const char* nameOf(const std::array<const char*, N>& names, Enum value) {
    return names[static_cast<size_t>(static_cast<int>(value) + 1)];
}

// The inverse of nameOf(): index 0 gives -1, so "left" at index 1 becomes button 0. On an unknown
// word value stays as it was.
template <typename Enum, size_t N>
bool lookUp(const std::array<const char*, N>& names, const std::string& word, Enum& value) {
    for (size_t i = 0; i < names.size(); i++) {
        if (word == names[i]) {
            value = static_cast<Enum>(static_cast<int>(i) - 1);
            return true;
        }
    }
    return false;
}

// Nine significant digits bring every float back exactly.
std::string formatFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Plain decimal digits only: no sign, no spaces, within an int.
bool parseCount(const std::string& word, int& value) {
    // INT_MAX has ten digits, and ten nines still fit a long long, so stoll() cannot throw.
    // 3000000000 passes here and is refused by the comparison below. Leading zeros count towards
    // the ten.
    if (word.empty() || word.size() > 10 ||
        word.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const long long number = std::stoll(word);
    if (number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool parseFloat(const std::string& word, float& value) {
    // strtof() by itself would also take leading spaces, hexadecimal, "inf" and "nan"; the list of
    // allowed characters keeps them out.
    if (word.empty() || word.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // strtof() sets errno on a range error but never resets it, so an old value would look like a
    // failure.
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    // The whole word must be used up: "1.5-2" has only allowed characters, but parsing stops at
    // the minus.
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// Reads one line of at most MAX_LINE_LENGTH characters, its newline (and a carriage
// return before it) dropped. False at the end of the input or on an overlong line.
bool readLine(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    int c;
    while ((c = in.get()) != EOF && c != '\n') {
        // Tested before the character is added, so a line of exactly the maximum passes and one
        // more character fails. A carriage return counts too, as it is dropped only afterwards.
        if (line.size() == static_cast<size_t>(Demo::MAX_LINE_LENGTH)) {
            too_long = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    if (c == EOF && line.empty()) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// Fills event from the words after the step; the cause of a refusal goes to error.
bool parseEvent(const std::vector<std::string>& words, DemoEvent& event, std::string& error) {
    // Needs at least two words, which read() checks first; words[0] is the step, already in
    // event.step.
    const std::string& kind = words[1];
    if (kind == "close") {
        event.kind = DemoEvent::Kind::CLOSE;
        if (words.size() != 2) {
            error = "\"close\" takes nothing after it";
            return false;
        }
        return true;
    }
    if (kind == "key") {
        event.kind = DemoEvent::Kind::KEYBOARD;
        if (words.size() != 4) {
            error = "\"key\" takes an action and a key";
            return false;
        }
        if (words[2] == "pressed") {
            event.key_action = KeyAction::PRESSED;
        } else if (words[2] == "released") {
            event.key_action = KeyAction::RELEASED;
        } else {
            error = "unknown key action \"" + words[2] + "\"";
            return false;
        }
        if (!lookUp(KEY_NAMES, words[3], event.key)) {
            error = "unknown key \"" + words[3] + "\"";
            return false;
        }
        return true;
    }
    if (kind == "mouse") {
        event.kind = DemoEvent::Kind::MOUSE;
        // Index of the x coordinate: 3 in "7 mouse moved 2.5 4", which has five words, and 4 in "7
        // mouse pressed left 2.5 4", which has six. Both must have at + 2 words, tested before the
        // coordinates are indexed.
        size_t at = 3;
        if (words.size() >= 3 && words[2] == "moved") {
            event.mouse_action = MouseAction::MOVED;
            event.button = MouseButton::NO_BUTTON;
        } else if (words.size() >= 3 && words[2] == "pressed") {
            event.mouse_action = MouseAction::PRESSED;
            if (words.size() < 4 || !lookUp(BUTTON_NAMES, words[3], event.button)) {
                error = "\"mouse pressed\" takes a button (left, right, middle or none)";
                return false;
            }
            at = 4;
        } else {
            error = "\"mouse\" takes \"moved\" or \"pressed\"";
            return false;
        }
        if (words.size() != at + 2 || !parseFloat(words[at], event.position.x) ||
            !parseFloat(words[at + 1], event.position.y)) {
            error = "the mouse position is two numbers of cells";
            return false;
        }
        return true;
    }
    error = "unknown event \"" + kind + "\"";
    return false;
}

}  // namespace

std::string Demo::header() {
    return std::string(MAGIC) + " " + std::to_string(VERSION);
}

std::string Demo::format(const DemoEvent& event) {
    std::string line = std::to_string(event.step);
    switch (event.kind) {
        case DemoEvent::Kind::KEYBOARD:
            line += event.key_action == KeyAction::PRESSED ? " key pressed " : " key released ";
            return line + nameOf(KEY_NAMES, event.key);
        case DemoEvent::Kind::MOUSE:
            line += event.mouse_action == MouseAction::MOVED
                        ? " mouse moved "
                        : std::string(" mouse pressed ") + nameOf(BUTTON_NAMES, event.button) + " ";
            return line + formatFloat(event.position.x) + " " + formatFloat(event.position.y);
        case DemoEvent::Kind::CLOSE:
            return line + " close";
    }
    return line;
}

std::string Demo::formatEnd(int step) {
    return std::to_string(step) + " end";
}

void Demo::forget() {
    events.clear();
    // -1 lies below every valid step, so the first event may have step 0.
    end_step = -1;
}

int Demo::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("ERROR in Demo.read(): cannot open %s.\n", path.c_str());
        forget();
        return -1;
    }
    return read(in, path);
}

int Demo::read(std::istream& in, const std::string& name) {
    forget();
    int number = 0;
    std::string error;
    std::string line;
    bool too_long = false;
    bool ended = false;
    bool headed = false;
    while (error.empty() && readLine(in, line, too_long)) {
        number++;
        const std::vector<std::string> words = split(line);
        // The header must be the very first line: blank lines and # lines are skipped only after
        // it.
        if (!headed) {
            headed = true;
            if (words.size() != 2 || words[0] != MAGIC) {
                error = "not a Tallowick demo (the first line must be \"" + header() + "\")";
            } else if (words[1] != std::to_string(VERSION)) {
                error = "demo format version \"" + words[1] + "\"; this program reads version " +
                        std::to_string(VERSION);
            }
            continue;
        }
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        DemoEvent event;
        if (ended) {
            error = "nothing may follow the end line";
        } else if (words.size() < 2) {
            error = "a step and an event are expected";
        } else if (!parseCount(words[0], event.step)) {
            error = "the step \"" + words[0] + "\" is not a whole number from 0 to " +
                    std::to_string(INT_MAX);
        } else if (event.step < end_step) {
            // end_step holds the last accepted step. Equal steps pass, since one frame may bring
            // several events: 5 after 5 is accepted, 4 after 5 is not.
            error = "step " + words[0] + " comes before the step of the line above (" +
                    std::to_string(end_step) + ")";
        } else if (words[1] == "end") {
            ended = true;
            if (words.size() != 2) {
                error = "\"end\" takes nothing after it";
            }
        } else if (events.size() == static_cast<size_t>(MAX_EVENTS)) {
            // Tested after "end", so a demo with the maximum number of events can still be closed
            // by its end line.
            error = "more than " + std::to_string(MAX_EVENTS) + " events";
        } else if (parseEvent(words, event, error)) {
            events.push_back(event);
        }
        if (error.empty()) {
            // The end line sets this too. Without one, as after a run cut short, the step of the
            // last event remains and the demo is still accepted.
            end_step = event.step;
        }
    }
    if (error.empty() && too_long) {
        // readLine() returned false for the overlong line, so the loop has not counted it yet.
        number++;
        error = "longer than " + std::to_string(MAX_LINE_LENGTH) + " characters";
    }
    if (error.empty() && !headed) {
        number = 1;
        error = "empty file, not a Tallowick demo";
    }
    // get() gives EOF for a failed read as well as for the end of the input; without this test a
    // demo cut off by a read error would be accepted.
    if (error.empty() && in.bad()) {
        error = "read failed";
    }
    if (!error.empty()) {
        std::printf("ERROR in Demo.read(): %s line %d: %s.\n", name.c_str(), number, error.c_str());
        forget();
        return -1;
    }
    return 0;
}

}  // namespace tw
