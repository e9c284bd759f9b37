#include "TerminalInput.h"

#include <algorithm>
#include <cstdlib>

#include "Terminal.h"

namespace tw {

namespace {

constexpr char ESC = '\x1b';

// The kitty keyboard protocol's event types; its repeat (2) counts as a press, as a
// window's key repeat does.
constexpr int NO_EVENT_TYPE = 0;
constexpr int PRESS = 1;
constexpr int RELEASE = 3;

Key offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

// The key that types this character (shifted or not), or the key of this control code.
Key keyOfCharacter(int c) {
    if (c >= 'a' && c <= 'z') {
        return offset(Key::A, c - 'a');
    }
    if (c >= 'A' && c <= 'Z') {
        return offset(Key::A, c - 'A');
    }
    if (c >= '1' && c <= '9') {
        return offset(Key::DIGIT1, c - '1');
    }
    switch (c) {
        case '0':
            return Key::DIGIT0;
        case ' ':
            return Key::SPACE;
        case '\r':
        case '\n':
            return Key::ENTER;
        case '\t':
            return Key::TAB;
        case ESC:
            return Key::ESCAPE;
        case '-':
            return Key::HYPHEN;
        case '=':
            return Key::EQUAL;
        case '`':
            return Key::GRAVE;
        case '.':
            return Key::PERIOD;
        case ',':
            return Key::COMMA;
        case '/':
            return Key::SLASH;
        default:
            return Key::NO_KEY;
    }
}

// The kitty protocol's key numbers: Unicode for the keys that type, its own numbers
// from 57344 for the others.
Key keyOfKittyCode(int code) {
    if (code >= 0 && code < 128) {
        return keyOfCharacter(code);
    }
    switch (code) {
        case 57362:
            return Key::PAUSE;
        case 57441:
            return Key::LEFT_SHIFT;
        case 57442:
            return Key::LEFT_CONTROL;
        case 57447:
            return Key::RIGHT_SHIFT;
        case 57448:
            return Key::RIGHT_CONTROL;
        default:
            return Key::NO_KEY;
    }
}

// The numbered keys of the "CSI number ~" form; Insert, Delete, Home, End and the
// page keys have no engine key.
Key keyOfNumber(int number) {
    if (number >= 11 && number <= 15) {
        return offset(Key::F1, number - 11);
    }
    if (number >= 17 && number <= 21) {
        return offset(Key::F6, number - 17);
    }
    if (number == 23 || number == 24) {
        return offset(Key::F11, number - 23);
    }
    return Key::NO_KEY;
}

// The final letters that name a key in both the CSI and the SS3 form; false for one
// that names no key (an answer of the terminal's, say).
bool keyOfLetter(char letter, Key& key) {
    switch (letter) {
        case 'A':
            key = Key::UP_ARROW;
            return true;
        case 'B':
            key = Key::DOWN_ARROW;
            return true;
        case 'C':
            key = Key::RIGHT_ARROW;
            return true;
        case 'D':
            key = Key::LEFT_ARROW;
            return true;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            key = offset(Key::F1, letter - 'P');
            return true;
        case 'M':
            key = Key::ENTER;
            return true;
        case 'E':
        case 'F':
        case 'H':
        case 'Z':
            key = Key::NO_KEY;
            return true;
        default:
            return false;
    }
}

// "1;2:3" as {{1}, {2, 3}}; a missing number is -1.
std::vector<std::vector<int>> parameters(const std::string& text) {
    std::vector<std::vector<int>> fields(1);
    std::string number;
    const auto end_number = [&] {
        fields.back().push_back(number.empty() ? -1 : std::atoi(number.c_str()));
        number.clear();
    };
    for (const char c : text) {
        if (c == ';' || c == ':') {
            end_number();
            if (c == ';') {
                fields.emplace_back();
            }
        } else if (number.size() < 9) {
            number += c;
        }
    }
    end_number();
    return fields;
}

}  // namespace

TerminalInput::TerminalInput(Terminal& terminal) : terminal(terminal) {
    const std::pair<const char*, Key> capabilities[] = {
        {"kcuu1", Key::UP_ARROW},   {"kcud1", Key::DOWN_ARROW},
        {"kcub1", Key::LEFT_ARROW}, {"kcuf1", Key::RIGHT_ARROW},
        {"kent", Key::ENTER},       {"kf1", Key::F1},
        {"kf2", Key::F2},           {"kf3", Key::F3},
        {"kf4", Key::F4},           {"kf5", Key::F5},
        {"kf6", Key::F6},           {"kf7", Key::F7},
        {"kf8", Key::F8},           {"kf9", Key::F9},
        {"kf10", Key::F10},         {"kf11", Key::F11},
        {"kf12", Key::F12},
    };
    for (const auto& [name, key] : capabilities) {
        const std::string sequence = terminal.getCapability(name);
        if (sequence.size() >= 2 && sequence[0] == ESC) {
            sequences.emplace_back(sequence, key);
        }
    }
    // The longest first, so that none is taken for the start of another.
    std::stable_sort(sequences.begin(), sequences.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void TerminalInput::poll(int /*step*/, std::vector<DemoEvent>& events) {
    pollEvents(events);
}

void TerminalInput::pollEvents(std::vector<DemoEvent>& events) {
    char buffer[256];
    bool arrived = false;
    int got;
    while ((got = terminal.read(buffer, static_cast<int>(sizeof(buffer)))) > 0) {
        pending.append(buffer, static_cast<size_t>(got));
        arrived = true;
    }
    now = std::chrono::steady_clock::now();
    if (arrived) {
        waiting_since = now;
    }
    // What arrived may have come any time since the last poll (a long frame): a repeat
    // in time, then. Only a poll that finds nothing can tell that the repeats stopped.
    if (!arrived && repeating_held &&
        now - last_typed > (repeated ? REPEAT_WAIT : FIRST_REPEAT_WAIT)) {
        releaseRepeating(events);
    }
    decode(events, !arrived && now - waiting_since >= ESCAPE_WAIT);
}

bool TerminalInput::isHeld(Key key) const {
    return (repeating_held && repeating == key) || pressed.count(key) != 0;
}

void TerminalInput::releaseRepeating(std::vector<DemoEvent>& events) {
    repeating_held = false;
    DemoEvent event;
    event.kind = DemoEvent::Kind::KEYBOARD;
    event.key = repeating;
    event.key_action = KeyAction::RELEASED;
    events.push_back(event);
}

void TerminalInput::decode(std::vector<DemoEvent>& events, bool lone_escape_due) {
    while (!pending.empty()) {
        if (pending[0] != ESC) {
            key(keyOfCharacter(static_cast<unsigned char>(pending[0])), NO_EVENT_TYPE, events);
            pending.erase(0, 1);
            continue;
        }
        const auto known = std::find_if(sequences.begin(), sequences.end(), [&](const auto& entry) {
            return pending.compare(0, entry.first.size(), entry.first) == 0;
        });
        if (known != sequences.end()) {
            key(known->second, NO_EVENT_TYPE, events);
            pending.erase(0, known->first.size());
            continue;
        }
        size_t length = 0;
        bool complete = false;
        if (pending.size() >= 2 && pending[1] == '[') {
            // Parameter and intermediate bytes up to the final one.
            length = 2;
            while (length < pending.size() && pending[length] >= 0x20 && pending[length] < 0x40) {
                ++length;
            }
            complete =
                length < pending.size() && pending[length] >= 0x40 && pending[length] <= 0x7e;
            if (complete) {
                decodeControl(++length, events);
            }
        } else if (pending.size() >= 3 && pending[1] == 'O') {
            Key letter_key = Key::NO_KEY;
            complete = true;
            length = 3;
            if (keyOfLetter(pending[2], letter_key)) {
                key(letter_key, NO_EVENT_TYPE, events);
            }
        } else if (pending.size() >= 2 && pending[1] != 'O') {
            // Escape and then another key: Alt held with it, or two quick keys.
            key(Key::ESCAPE, NO_EVENT_TYPE, events);
            pending.erase(0, 1);
            continue;
        }
        if (complete) {
            pending.erase(0, length);
            continue;
        }
        // A sequence cut short, or the Escape key itself: only time tells.
        bool broken = length < pending.size() && length >= 2;
        if (!lone_escape_due && !broken) {
            return;
        }
        key(Key::ESCAPE, NO_EVENT_TYPE, events);
        pending.erase(0, 1);
    }
}

void TerminalInput::decodeControl(size_t length, std::vector<DemoEvent>& events) {
    const char final_byte = pending[length - 1];
    const std::string body = pending.substr(2, length - 3);
    // The terminal's answers start with a private marker; the one to the kitty
    // protocol's query says it offers key events, and a report of the synchronized
    // output mode as set or reset that it can hold a frame back until it is whole.
    if (!body.empty() && body[0] >= '<' && body[0] <= '?') {
        if (body[0] == '?' && final_byte == 'u') {
            terminal.enableKeyEvents();
        }
        if (final_byte == 'y' && (body == "?2026;1$" || body == "?2026;2$")) {
            terminal.enableSynchronizedOutput();
        }
        return;
    }
    const std::vector<std::vector<int>> fields = parameters(body);
    const int number = fields[0][0];
    int event_type = fields.size() > 1 && fields[1].size() > 1 ? fields[1][1] : NO_EVENT_TYPE;
    if (event_type == NO_EVENT_TYPE && terminal.hasKeyEvents()) {
        event_type = PRESS;
    }
    Key found = Key::NO_KEY;
    if (final_byte == 'u') {
        found = keyOfKittyCode(number);
    } else if (final_byte == '~') {
        // xterm's form for keys with modifiers: 27, the modifiers, the key's character.
        found =
            number == 27 && fields.size() > 2 ? keyOfKittyCode(fields[2][0]) : keyOfNumber(number);
    } else if (!keyOfLetter(final_byte, found)) {
        return;
    }
    key(found, event_type, events);
}

void TerminalInput::key(Key key, int kitty_event, std::vector<DemoEvent>& events) {
    if (kitty_event == NO_EVENT_TYPE) {
        const bool again = repeating_held && repeating == key;
        if (repeating_held && !again) {
            releaseRepeating(events);
        }
        repeated = again;
        repeating = key;
        repeating_held = true;
        last_typed = now;
    } else {
        // The protocol's own events say when the key goes up.
        if (repeating_held && repeating == key) {
            repeating_held = false;
        }
        if (kitty_event == RELEASE) {
            pressed.erase(key);
        } else {
            pressed.insert(key);
        }
    }
    DemoEvent event;
    event.kind = DemoEvent::Kind::KEYBOARD;
    event.key = key;
    event.key_action = kitty_event == RELEASE ? KeyAction::RELEASED : KeyAction::PRESSED;
    events.push_back(event);
}

}  // namespace tw
