/*
 * Converts recorded player input between DemoEvent values and lines of text, one event to a line
 * with its step in front. Writing and reading share the same name tables, so the two directions
 * cannot drift apart. read() passes each line through readLine() and split(), lets parseEvent()
 * fill the event, and moves end_step along with the last accepted step. The first error stops the
 * reading, is printed with its line number and leaves the demo empty; a last line cut short is
 * merely dropped with a warning.
 */
#include "Demo.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tw {

namespace {

// The first word of a demo's header line; changing it makes read() refuse the demos already
// written.
const char* const MAGIC = "tallowick-demo";

// Pairs an enumerator with its word in a demo, for lookup in both directions.
template <typename Enum>
struct Name {
    Enum value;
    const char* name;
};

// Each name is pinned to its key, so that what a demo file means never follows the
// order of the enumeration.
const Name<Key> KEY_NAMES[] = {
    {Key::NO_KEY, "none"},
    {Key::SPACE, "space"},
    {Key::ENTER, "enter"},
    {Key::ESCAPE, "escape"},
    {Key::TAB, "tab"},
    {Key::LEFT_ARROW, "left-arrow"},
    {Key::RIGHT_ARROW, "right-arrow"},
    {Key::UP_ARROW, "up-arrow"},
    {Key::DOWN_ARROW, "down-arrow"},
    {Key::PAUSE, "pause"},
    {Key::HYPHEN, "hyphen"},
    {Key::EQUAL, "equal"},
    {Key::GRAVE, "grave"},
    {Key::PERIOD, "period"},
    {Key::COMMA, "comma"},
    {Key::SLASH, "slash"},
    {Key::LEFT_CONTROL, "left-control"},
    {Key::RIGHT_CONTROL, "right-control"},
    {Key::LEFT_SHIFT, "left-shift"},
    {Key::RIGHT_SHIFT, "right-shift"},
    {Key::F1, "f1"},
    {Key::F2, "f2"},
    {Key::F3, "f3"},
    {Key::F4, "f4"},
    {Key::F5, "f5"},
    {Key::F6, "f6"},
    {Key::F7, "f7"},
    {Key::F8, "f8"},
    {Key::F9, "f9"},
    {Key::F10, "f10"},
    {Key::F11, "f11"},
    {Key::F12, "f12"},
    {Key::A, "a"},
    {Key::B, "b"},
    {Key::C, "c"},
    {Key::D, "d"},
    {Key::E, "e"},
    {Key::F, "f"},
    {Key::G, "g"},
    {Key::H, "h"},
    {Key::I, "i"},
    {Key::J, "j"},
    {Key::K, "k"},
    {Key::L, "l"},
    {Key::M, "m"},
    {Key::N, "n"},
    {Key::O, "o"},
    {Key::P, "p"},
    {Key::Q, "q"},
    {Key::R, "r"},
    {Key::S, "s"},
    {Key::T, "t"},
    {Key::U, "u"},
    {Key::V, "v"},
    {Key::W, "w"},
    {Key::X, "x"},
    {Key::Y, "y"},
    {Key::Z, "z"},
    {Key::DIGIT1, "digit1"},
    {Key::DIGIT2, "digit2"},
    {Key::DIGIT3, "digit3"},
    {Key::DIGIT4, "digit4"},
    {Key::DIGIT5, "digit5"},
    {Key::DIGIT6, "digit6"},
    {Key::DIGIT7, "digit7"},
    {Key::DIGIT8, "digit8"},
    {Key::DIGIT9, "digit9"},
    {Key::DIGIT0, "digit0"},
};

// "none" has to stay the first entry, here and in KEY_NAMES, because nameOf() falls back on it.
const Name<MouseButton> BUTTON_NAMES[] = {
    {MouseButton::NO_BUTTON, "none"},
    {MouseButton::LEFT, "left"},
    {MouseButton::RIGHT, "right"},
    {MouseButton::MIDDLE, "middle"},
};

// Searches the table from value to word. A value without an entry is written as the first one, so
// a key added to the enumeration needs a line in KEY_NAMES or it is recorded as "none".
template <typename Enum, size_t N>
const char* nameOf(const Name<Enum> (&names)[N], Enum value) {
    for (const Name<Enum>& entry : names) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return names[0].name;
}

// The reverse of nameOf(), by exact and case-sensitive match. A word that is not found leaves
// value untouched.
template <typename Enum, size_t N>
bool lookUp(const Name<Enum> (&names)[N], const std::string& word, Enum& value) {
    for (const Name<Enum>& entry : names) {
        if (word == entry.name) {
            value = entry.value;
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
    // The length limit keeps stoll() from throwing on a huge number. Ten digits can still pass an
    // int: 2147483648 gets through here and is refused by the comparison with INT_MAX.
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

// The character check comes before strtof(), which would also take leading spaces, "inf", "nan"
// and hexadecimal. On a refusal value may already have been overwritten.
bool parseFloat(const std::string& word, float& value) {
    if (word.empty() || word.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // strtof() sets errno on a range error but does not clear it on success, so an older error
    // would otherwise refuse a good number.
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    // The whole word must have been consumed: "1.2.3" stops at the second point and is refused.
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// Reads one line of at most MAX_LINE_LENGTH characters, its newline (and a carriage
// return before it) dropped; cut when the input ended before its newline. False at the
// end of the input or on an overlong line.
bool readLine(std::istream& in, std::string& line, bool& too_long, bool& cut) {
    line.clear();
    too_long = false;
    // An int rather than a char, so that EOF stays distinct from the byte 0xff.
    int c;
    while ((c = in.get()) != EOF && c != '\n') {
        // Tested before the character is added, so a line of exactly MAX_LINE_LENGTH passes. A
        // carriage return counts towards the length.
        if (line.size() == static_cast<size_t>(Demo::MAX_LINE_LENGTH)) {
            too_long = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    // Nothing after the last newline is the end of the input, not one more empty line.
    if (c == EOF && line.empty()) {
        return false;
    }
    cut = c == EOF;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// Any run of whitespace separates words and leading whitespace vanishes, so a blank line gives no
// words and an indented '#' still starts a comment.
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
    // This index needs at least two words; read() refuses shorter lines before it calls here.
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
        // The index of the x coordinate: 3 after "moved", 4 once "pressed" has taken a button.
        size_t at = 3;
        if (words.size() >= 3 && words[2] == "moved") {
            event.mouse_action = MouseAction::MOVED;
            event.button = MouseButton::NO_BUTTON;
        } else if (words.size() >= 3 && words[2] == "pressed") {
            event.mouse_action = MouseAction::PRESSED;
            // The size is tested first, so a short line never reaches words[3].
            if (words.size() < 4 || !lookUp(BUTTON_NAMES, words[3], event.button)) {
                error = "\"mouse pressed\" takes a button (left, right, middle or none)";
                return false;
            }
            at = 4;
        } else {
            error = "\"mouse\" takes \"moved\" or \"pressed\"";
            return false;
        }
        // Exactly two words must remain: "7 mouse pressed left 10 4.5" has six words, and at is 4.
        // Testing the size first makes both indexes valid.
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

// Gives the line without its newline, such as "12 key pressed space" or "12 mouse pressed left 10
// 4.5".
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

const char* Demo::keyName(Key key) {
    return nameOf(KEY_NAMES, key);
}

bool Demo::keyFromName(const std::string& name, Key& key) {
    return lookUp(KEY_NAMES, name, key);
}

// The end line carries a step of its own, so a demo can run on after its last event.
std::string Demo::formatEnd(int step) {
    return std::to_string(step) + " end";
}

void Demo::forget() {
    events.clear();
    // -1 lies below every step parseCount() accepts, so the first event may come at step 0.
    end_step = -1;
}

int Demo::read(const std::string& path) {
    std::error_code error;
    // On Linux a folder can be opened as a stream and fails only once it is read, so it is caught
    // here. The error_code overload keeps a failed query from throwing.
    if (std::filesystem::is_directory(path, error)) {
        std::printf("ERROR in Demo.read(): %s is a folder, not a demo file.\n", path.c_str());
        forget();
        return -1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("ERROR in Demo.read(): cannot open %s.\n", path.c_str());
        forget();
        return -1;
    }
    return read(in, path);
}

int Demo::read(std::istream& in, const std::string& name) {
    // Clearing first makes the order check start from -1 and keeps events of an earlier demo out
    // of this one.
    forget();
    int number = 0;
    std::string error;
    std::string line;
    bool too_long = false;
    bool cut = false;
    bool ended = false;
    bool headed = false;
    while (error.empty() && readLine(in, line, too_long, cut)) {
        number++;
        const std::vector<std::string> words = split(line);
        // The recorder ends every line with a newline: one without is what a full disk
        // or a kill left of the last, and may read as another event than was meant.
        if (headed && cut && !words.empty() && words[0][0] != '#') {
            std::printf("WARNING: %s line %d is cut short; the demo plays the lines before it.\n",
                        name.c_str(), number);
            // The error stays empty, so the lines before are kept and the result is still 0 unless
            // the stream itself failed.
            break;
        }
        // The first line is taken as the header whatever it holds, so no comment or blank line may
        // come before it.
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
        // The order of these tests matters: words[1] is read only once two words are known to
        // exist, and parseCount() fills event.step before it is compared.
        if (ended) {
            error = "nothing may follow the end line";
        } else if (words.size() < 2) {
            error = "a step and an event are expected";
        } else if (!parseCount(words[0], event.step)) {
            error = "the step \"" + words[0] + "\" is not a whole number from 0 to " +
                    std::to_string(INT_MAX);
        } else if (event.step < end_step) {
            // Equal steps pass, so several events can share one: steps 5, 5, 9 are accepted, while
            // 5, 9, 8 stop at the 8.
            error = "step " + words[0] + " comes before the step of the line above (" +
                    std::to_string(end_step) + ")";
        } else if (words[1] == "end") {
            ended = true;
            if (words.size() != 2) {
                error = "\"end\" takes nothing after it";
            }
        } else if (events.size() == static_cast<size_t>(MAX_EVENTS)) {
            // The end line is tested before this limit, so a demo holding exactly MAX_EVENTS
            // events can still have one.
            error = "more than " + std::to_string(MAX_EVENTS) + " events";
        } else if (parseEvent(words, event, error)) {
            events.push_back(event);
        }
        if (error.empty()) {
            // Events and the end line both move this on; without an end line it stays at the last
            // event's step.
            end_step = event.step;
        }
    }
    // readLine() gave false for the overlong line before the loop could count it, so it is counted
    // here.
    if (error.empty() && too_long) {
        number++;
        error = "longer than " + std::to_string(MAX_LINE_LENGTH) + " characters";
    }
    // Not one line was read, so the number is set to give the message a line to name.
    if (error.empty() && !headed) {
        number = 1;
        error = "empty file, not a Tallowick demo";
    }
    // readLine() treats a failed read like the end of the input; the stream's state tells the two
    // apart.
    if (error.empty() && in.bad()) {
        error = "read failed";
    }
    if (!error.empty()) {
        std::printf("ERROR in Demo.read(): %s line %d: %s.\n", name.c_str(), number, error.c_str());
        // Drops the events accepted before the faulty line too, so a failed read leaves no partial
        // demo to play.
        forget();
        return -1;
    }
    return 0;
}

}  // namespace tw
