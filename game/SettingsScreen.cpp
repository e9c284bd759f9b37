/*
 * Shows the settings as rows of text and edits Settings::current() in place. A keyboard event
 * either binds a key, when a row waits for one, or moves the choice or goes to change(); each edit
 * is applied at once with applySettings(), while the file is written only on leaving. draw()
 * builds its text afresh from lines(), so an edit shows the next time it draws. Raw keys are
 * switched on for the screen's lifetime, from constructor to destructor.
 */
#include "SettingsScreen.h"

#include <algorithm>

#include "Audio.h"
#include "Demo.h"
#include "DisplayManager.h"
#include "GameStart.h"
#include "KeyBindings.h"
#include "Mixer.h"
#include "Screen.h"
#include "Settings.h"
#include "WorldManager.h"

namespace {

// The rows after the actions' keys.
enum class Row : int { MUSIC_VOLUME = 0, EFFECTS_VOLUME, MUTE, REDUCED_MOTION, HIGH_CONTRAST };
// Seven keys and five other settings make 12 rows: 0 to 6 are keys, 7 to 11 the rest.
constexpr int ROW_COUNT = Settings::ACTION_COUNT + 5;
constexpr int VOLUME_STEP = 10;

// In the order of Settings::Action, then of Row, since rows are looked up by index; the assertion
// below checks only the number of names, not their order.
constexpr const char* ROW_NAMES[] = {
    "Drop, start, go on", "Credits",  "Pause",          "Quit",
    "Fullscreen",         "Mute key", "Settings key",   "Music volume",
    "Effects volume",     "Mute",     "Reduced motion", "High contrast",
};
static_assert(std::size(ROW_NAMES) == ROW_COUNT);

constexpr int TOP_ROW = 3;
constexpr int NAME_COLUMN = 20;
constexpr int VALUE_COLUMN = 44;

bool isActionRow(int row) {
    return row < Settings::ACTION_COUNT;
}

Row settingRow(int row) {
    return static_cast<Row>(row - Settings::ACTION_COUNT);
}

const char* onOff(bool on) {
    return on ? "on" : "off";
}

std::string valueOf(int row) {
    const Settings& settings = Settings::current();
    if (isActionRow(row)) {
        return tw::Demo::keyName(settings.keys[static_cast<size_t>(row)]);
    }
    switch (settingRow(row)) {
        case Row::MUSIC_VOLUME:
            return std::to_string(settings.music_volume);
        case Row::EFFECTS_VOLUME:
            return std::to_string(settings.effects_volume);
        case Row::MUTE:
            return onOff(settings.mute);
        case Row::REDUCED_MOTION:
            return onOff(settings.reduced_motion);
        case Row::HIGH_CONTRAST:
            return onOff(settings.high_contrast);
    }
    return "";
}

void drawText(int column, int row, const std::string& text, tw::Color color) {
    const tw::Vector corner = tw::WorldManager::getInstance().getView().getCorner();
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    for (size_t i = 0; i < text.size(); i++) {
        (void)display.drawCharacter(
            corner + tw::Vector(static_cast<float>(column) + static_cast<float>(i),
                                static_cast<float>(row)),
            text[i], color);
    }
}

}  // namespace

SettingsScreen::SettingsScreen() {
    setType("SettingsScreen");
    setAltitude(tw::MAX_ALTITUDE_LEVEL);
    setLocation(tw::ViewObjectLocation::MiddleCenter);
    music = startMusic("menu-music");
    KeyBindings::setRaw(true);
}

SettingsScreen::~SettingsScreen() {
    KeyBindings::setRaw(false);
}

// Title and blank line come first, so row r is at index r + 2, and the key help is last; draw()
// relies on both.
std::vector<std::string> SettingsScreen::lines() const {
    std::vector<std::string> text = {"SETTINGS", ""};
    for (int row = 0; row < ROW_COUNT; row++) {
        std::string line = std::string(row == chosen ? "> " : "  ") + ROW_NAMES[row];
        // Marker and name are padded to 24 characters so that the values line up. The longest name
        // takes 2 + 18 = 20; one past 22 would be cut.
        line.resize(VALUE_COLUMN - NAME_COLUMN, ' ');
        line += row == chosen && waiting ? "press a key" : valueOf(row);
        text.push_back(line);
    }
    text.push_back("");
    text.push_back("UP/DOWN choose  ENTER change  LEFT/RIGHT volume  ESC back");
    return text;
}

int SettingsScreen::draw() {
    const std::vector<std::string> text = lines();
    const int columns = tw::DisplayManager::getInstance().getColumnCount();
    const auto centred = [&](const std::string& line) {
        return (columns - static_cast<int>(line.size())) / 2;
    };
    drawText(centred(text.front()), TOP_ROW - 2, text.front(), tw::Color::YELLOW);
    for (int row = 0; row < ROW_COUNT; row++) {
        drawText(NAME_COLUMN - 2, TOP_ROW + row, text[static_cast<size_t>(row) + 2],
                 row == chosen ? tw::Color::YELLOW : tw::Color::WHITE);
    }
    drawText(centred(text.back()), TOP_ROW + ROW_COUNT + 1, text.back(), tw::Color::CYAN);
    return 0;
}

int SettingsScreen::eventHandler(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return 0;
    }
    if (waiting) {
        // The press binds, so that its release does nothing more here.
        const auto* keyboard = static_cast<const tw::EventKeyboard*>(event);
        if (keyboard->getAction() == tw::KeyAction::PRESSED) {
            Settings& settings = Settings::current();
            const tw::Key key = keyboard->getKey();
            auto& keys = settings.keys;
            // Trading keeps two actions off one key, which would send every key back to its
            // default when the file is parsed. With drop on space and pause on P, pressing P for
            // drop leaves pause on space. Pressing the row's own key changes nothing.
            const auto taken = std::find(keys.begin(), keys.end(), key);
            if (taken != keys.end()) {
                *taken = keys[static_cast<size_t>(chosen)];
            }
            keys[static_cast<size_t>(chosen)] = key;
            waiting = false;
            bound = key;
            applySettings();
        }
        return 1;
    }
    // NO_KEY is ruled out first below because bound rests at NO_KEY too, and would match an event
    // that chooses nothing.
    const tw::Key key = leavingKey(*this, event);
    // The release of the key just bound is no choice of this screen's.
    if (key != tw::Key::NO_KEY && key == bound) {
        bound = tw::Key::NO_KEY;
        return 1;
    }
    switch (key) {
        case tw::Key::UP_ARROW:
            // Adding ROW_COUNT keeps the remainder from going negative: from row 0, (0 + 12 - 1) %
            // 12 gives 11, the last row.
            chosen = (chosen + ROW_COUNT - 1) % ROW_COUNT;
            break;
        case tw::Key::DOWN_ARROW:
            chosen = (chosen + 1) % ROW_COUNT;
            break;
        case tw::Key::ENTER:
        case tw::Key::LEFT_ARROW:
        case tw::Key::RIGHT_ARROW:
            change(key);
            break;
        case tw::Key::ESCAPE:
            leave();
            break;
        default:
            break;
    }
    return 1;
}

void SettingsScreen::change(tw::Key key) {
    if (isActionRow(chosen)) {
        waiting = key == tw::Key::ENTER;
        return;
    }
    Settings& settings = Settings::current();
    // Enter steps up like the right arrow.
    const int step = key == tw::Key::LEFT_ARROW ? -VOLUME_STEP : VOLUME_STEP;
    switch (settingRow(chosen)) {
        case Row::MUSIC_VOLUME:
            settings.music_volume = tw::Mixer::clamp(settings.music_volume + step);
            break;
        case Row::EFFECTS_VOLUME:
            settings.effects_volume = tw::Mixer::clamp(settings.effects_volume + step);
            break;
        case Row::MUTE:
            settings.mute = !settings.mute;
            break;
        case Row::REDUCED_MOTION:
            settings.reduced_motion = !settings.reduced_motion;
            break;
        case Row::HIGH_CONTRAST:
            settings.high_contrast = !settings.high_contrast;
            break;
    }
    // Must come before the sound below, which is there to be heard at the new volume.
    applySettings();
    if (settingRow(chosen) == Row::EFFECTS_VOLUME) {
        // What the new volume sounds like.
        playSound("crate-stack");
    }
}

void SettingsScreen::leave() {
    Settings::save();
    stopMusic(music);
    new GameStart;
    // Marked, not deleted here, because this object's own handler is still running; its destructor
    // then ends raw keys.
    tw::WorldManager::getInstance().markForDeletion(this);
}
