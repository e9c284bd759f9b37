/*
 * Reads, keeps and writes the player's settings as lines of text. use() sets the file, puts the
 * single current() object back to its defaults and fills it through parse(), which hands each line
 * to readLine(); save() writes format()'s text back. The file's path and the permission to write
 * it are shared by these functions, so use() has to run before save() can do anything. Bad input
 * costs a warning in the log, and the run goes on.
 */
#include "Settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Demo.h"
#include "LogManager.h"
#include "TextFile.h"

namespace {

// The name is both what format() writes and what readLine() looks for, so changing one makes
// existing files' lines unknown.
struct ActionEntry {
    const char* name;
    tw::Key key;
};

// Indexed by Settings::Action.
constexpr ActionEntry ACTIONS[Settings::ACTION_COUNT] = {
    {"drop", tw::Key::SPACE},     {"credits", tw::Key::C},      {"pause", tw::Key::P},
    {"quit", tw::Key::ESCAPE},    {"fullscreen", tw::Key::F11}, {"mute-key", tw::Key::M},
    {"settings-key", tw::Key::O},
};

// The leading # makes parse() drop this line when the file is read back.
const char* const HEADER = "# Tallowick settings: one \"name = value\" a line. See tallowick(6).\n";

std::string path;
// While false, save() does nothing: before use(), without a file, in a run that may not write, or
// after the file was refused.
bool writable = false;

// Taking off \r as well lets files with Windows line ends read the same.
std::string trim(const std::string& text) {
    const char* const blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// On failure the result is left alone, so the setting keeps the value it had.
bool readSwitch(const std::string& value, bool& result) {
    if (value == "on" || value == "off") {
        result = value == "on";
        return true;
    }
    return false;
}

bool readVolume(const std::string& value, int& result) {
    // Three digits at most keep atoi() in range, and the digit test rules out signs and fractions:
    // "007" reads as 7, while "101" and "-5" are refused.
    if (value.empty() || value.size() > 3 ||
        value.find_first_not_of("0123456789") != std::string::npos ||
        std::atoi(value.c_str()) > 100) {
        return false;
    }
    result = std::atoi(value.c_str());
    return true;
}

const char* switchText(bool on) {
    return on ? "on" : "off";
}

// One "name = value" line into the settings; the cause when it does not read.
std::string readLine(const std::string& name, const std::string& value, Settings& settings) {
    for (int i = 0; i < Settings::ACTION_COUNT; i++) {
        if (name == ACTIONS[i].name) {
            // The name is read into a local first, so a bad one leaves the binding as it was.
            // NO_KEY is refused too, so an action cannot be left without a key.
            tw::Key key = tw::Key::NO_KEY;
            if (!tw::Demo::keyFromName(value, key) || key == tw::Key::NO_KEY) {
                return "\"" + value + "\" is no key name (space, escape, f11, a, ...)";
            }
            settings.keys[static_cast<size_t>(i)] = key;
            return "";
        }
    }
    struct Switch {
        const char* name;
        bool* value;
    };
    // The entries point into the settings being filled, so a value that reads is stored at once.
    for (const Switch& entry :
         {Switch{"mute", &settings.mute}, Switch{"reduced-motion", &settings.reduced_motion},
          Switch{"high-contrast", &settings.high_contrast}}) {
        if (name == entry.name) {
            return readSwitch(value, *entry.value) ? "" : name + " is on or off";
        }
    }
    struct Volume {
        const char* name;
        int* value;
    };
    for (const Volume& entry : {Volume{"music-volume", &settings.music_volume},
                                Volume{"effects-volume", &settings.effects_volume}}) {
        if (name == entry.name) {
            return readVolume(value, *entry.value) ? "" : name + " is a whole number from 0 to 100";
        }
    }
    return "no setting is called \"" + name + "\"";
}

void warn(const std::string& text) {
    tw::LogManager::getInstance().writeLog("WARNING: settings %s: %s.", path.c_str(), text.c_str());
}

}  // namespace

Settings::Settings() {
    for (int i = 0; i < ACTION_COUNT; i++) {
        keys[static_cast<size_t>(i)] = ACTIONS[i].key;
    }
}

const char* Settings::actionName(Action action) {
    return ACTIONS[static_cast<int>(action)].name;
}

tw::Key Settings::defaultKey(Action action) {
    return ACTIONS[static_cast<int>(action)].key;
}

// A new setting needs a place here as well as in readLine() and format(), or a change to it goes
// unnoticed.
bool Settings::operator==(const Settings& other) const {
    return keys == other.keys && music_volume == other.music_volume &&
           effects_volume == other.effects_volume && mute == other.mute &&
           reduced_motion == other.reduced_motion && high_contrast == other.high_contrast;
}

Settings& Settings::current() {
    // Built on the first call, so the defaults are there even before use() has run.
    static Settings settings;
    return settings;
}

// An unset or relative XDG_CONFIG_HOME falls through to HOME. The empty result when neither serves
// makes use() keep the defaults and turn saving off.
std::string Settings::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path counts, as the base directory rules have it.
    if (config != nullptr && config[0] == '/') {
        return std::string(config) + "/tallowick/settings";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.config/tallowick/settings";
    }
    return "";
}

std::string Settings::format() const {
    std::string text = HEADER;
    for (int i = 0; i < ACTION_COUNT; i++) {
        text += std::string(ACTIONS[i].name) + " = " +
                tw::Demo::keyName(keys[static_cast<size_t>(i)]) + "\n";
    }
    text += "music-volume = " + std::to_string(music_volume) + "\n";
    text += "effects-volume = " + std::to_string(effects_volume) + "\n";
    text += std::string("mute = ") + switchText(mute) + "\n";
    text += std::string("reduced-motion = ") + switchText(reduced_motion) + "\n";
    text += std::string("high-contrast = ") + switchText(high_contrast) + "\n";
    return text;
}

Settings Settings::parse(const std::string& text, std::vector<std::string>& warnings) {
    Settings settings;
    size_t start = 0;
    // Blank and comment lines are counted too, so the number in a warning is the line's place in
    // the file.
    for (int number = 1; start < text.size(); number++) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Without a #, find() gives npos and the whole line stays; "mute = on # quiet" becomes
        // "mute = on".
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        const size_t equals = line.find('=');
        const std::string cause =
            equals == std::string::npos
                ? "not \"name = value\""
                : readLine(trim(line.substr(0, equals)), trim(line.substr(equals + 1)), settings);
        if (!cause.empty()) {
            warnings.push_back("line " + std::to_string(number) + ": " + cause + "; skipped");
        }
    }
    // Clashes are looked for only after the last line, because a swap passes through one: after
    // "drop = c", credits is still on C until "credits = space" is read. Without that second line
    // the clash is real.
    for (size_t i = 0; i < settings.keys.size(); i++) {
        for (size_t j = i + 1; j < settings.keys.size(); j++) {
            if (settings.keys[i] == settings.keys[j]) {
                warnings.push_back(std::string(ACTIONS[i].name) + " and " + ACTIONS[j].name +
                                   " are both on " + tw::Demo::keyName(settings.keys[i]) +
                                   "; every key stays at its default");
                // Only the keys go back to their defaults; volumes and switches read from the file
                // stay.
                settings.keys = Settings().keys;
                return settings;
            }
        }
    }
    return settings;
}

void Settings::use(const std::string& file, bool may_write) {
    // Set before anything can fail, since warn() names this path.
    path = file;
    writable = may_write && !file.empty();
    // Assigned in place, so references from current() stay valid. Nothing from an earlier file
    // survives, whichever way the read turns out.
    current() = Settings();
    if (file.empty()) {
        return;
    }
    std::string text;
    std::string cause;
    switch (readSmallFile(file, MAX_SIZE, text, cause)) {
        case ReadOutcome::MISSING:
            // A missing file is no error, and writable keeps its value, so a later save() may
            // still write there.
            return;
        case ReadOutcome::REFUSED:
            warn(cause + "; the defaults play");
            // Never write over what the player's file may be.
            writable = false;
            return;
        case ReadOutcome::READ:
            break;
    }
    std::vector<std::string> warnings;
    current() = parse(text, warnings);
    for (const std::string& warning : warnings) {
        warn(warning);
    }
}

void Settings::save() {
    if (!writable) {
        return;
    }
    // The whole text comes from format(), so comments a player added to the file are not carried
    // over.
    if (writeFileAtomically(path, current().format()) != 0) {
        warn(std::string("cannot write it (") + std::strerror(errno) + "); the game runs on");
    }
}
