/*
 * Holds what the full-screen pictures have in common. setUpScreen() prepares the object once;
 * drawWithBoundKeys() then draws it each time and paints over the cells that withBoundKeys()
 * changes when the player has moved a key. For input, releasedKey() reads the event, leavingKey()
 * adds the check that the screen is not already marked, and spaceBackToStart() builds the return
 * to the menu on both.
 */
#include "Screen.h"

#include <cctype>

#include "Audio.h"
#include "Constants.h"
#include "Demo.h"
#include "DisplayManager.h"
#include "Frame.h"
#include "GameStart.h"
#include "Settings.h"
#include "Sprite.h"
#include "WorldManager.h"

void setUpScreen(tw::ViewObject& screen, const std::string& sprite, const std::string& type) {
    (void)screen.setSprite(sprite);  // a missing sprite leaves the screen blank but working
    screen.setType(type);
    screen.setAltitude(tw::MAX_ALTITUDE_LEVEL);
    screen.setLocation(tw::ViewObjectLocation::MiddleCenter);
    // A screen's later frames flash its prompt; with reduced motion the first stays.
    if (Settings::current().reduced_motion) {
        // The animation is edited as a copy and takes effect only when it is handed back with
        // setAnimation().
        tw::Animation steady = screen.getAnimation();
        steady.setIndex(0);
        steady.setSlowdownCount(tw::Animation::FROZEN);
        screen.setAnimation(steady);
    }
}

namespace {

struct KeyLabel {
    Settings::Action action;
    const char* label;  // as the sprites name the action's own key
};

// Drop is listed twice because pictures write its key both with and without brackets. An action
// without an entry here is never renamed in a picture.
constexpr KeyLabel KEY_LABELS[] = {
    {Settings::Action::DROP, "[SPACE]"}, {Settings::Action::DROP, "SPACE"},
    {Settings::Action::CREDITS, "[C]"},  {Settings::Action::QUIT, "[ESC]"},
    {Settings::Action::SETTINGS, "[O]"},
};

// The brackets follow the label: for a key named x, "[SPACE]" becomes "[X]" and "SPACE" becomes
// "X". The cast matters because toupper() is undefined for negative char values.
std::string boundLabel(const KeyLabel& key) {
    std::string name = tw::Demo::keyName(Settings::current().keyFor(key.action));
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key.label[0] == '[' ? "[" + name + "]" : name;
}

// Keeps a label from matching inside a longer word, as "SPACE" would in "SPACESHIP". The ends of
// the text count as word borders, and so do brackets and blanks.
bool isWordAt(const std::string& text, size_t at, size_t length) {
    const auto letter = [&](size_t i) { return std::isalnum(static_cast<unsigned char>(text[i])); };
    return (at == 0 || !letter(at - 1)) && (at + length >= text.size() || !letter(at + length));
}

}  // namespace

// The result is always as long as the row, which drawWithBoundKeys() needs to compare them cell by
// cell. For example, "SPACE to return" with two blanks on each side fills 19 columns; with drop on
// X the phrase shrinks from 15 to 11 characters and starts at column (19 - 11) / 2 = 4.
std::string withBoundKeys(const std::string& row) {
    std::string result = row;
    // Phrases are set apart by two spaces or more.
    size_t start = result.find_first_not_of(' ');
    while (start != std::string::npos) {
        size_t end = result.find("  ", start);
        end = end == std::string::npos ? result.size() : end;
        std::string phrase = result.substr(start, end - start);
        for (const KeyLabel& key : KEY_LABELS) {
            if (Settings::current().keyFor(key.action) == Settings::defaultKey(key.action)) {
                continue;
            }
            const std::string label = key.label;
            // Replaces only the first whole-word match of a label; a match inside a longer word
            // moves the search on by one character.
            for (size_t at = phrase.find(label); at != std::string::npos;
                 at = phrase.find(label, at + 1)) {
                if (isWordAt(phrase, at, label.size())) {
                    phrase.replace(at, label.size(), boundLabel(key));
                    break;
                }
            }
        }
        // The free stretch runs from the end of the phrase before to the start of the next. When
        // only blanks come before, find_last_not_of() gives npos, and adding 1 wraps it to 0. A
        // start of 0 is handled apart, as start - 1 would wrap.
        const size_t left = start == 0 ? 0 : result.find_last_not_of(' ', start - 1) + 1;
        size_t right = result.find_first_not_of(' ', end);
        right = right == std::string::npos ? result.size() : right;
        if (phrase != result.substr(start, end - start)) {
            // Centred in its spaces, and cut short rather than wider than they allow.
            const size_t room = right - left - (left > 0 ? 1 : 0) - (right < result.size() ? 1 : 0);
            // room leaves one blank towards each neighbouring phrase, so two phrases never run
            // together, but none at the ends of the row.
            phrase = phrase.substr(0, room);
            const size_t before = (right - left - phrase.size()) / 2;
            std::string spaced(right - left, ' ');
            spaced.replace(before, phrase.size(), phrase);
            result.replace(left, right - left, spaced);
        }
        start = right < result.size() ? right : std::string::npos;
    }
    return result;
}

int drawWithBoundKeys(tw::ViewObject& screen) {
    // Sprite and frame are fetched before the draw, so the new labels are worked out from the
    // frame being shown and not the one after it. The draw names Object::draw() outright because a
    // screen's own draw() calls this function and would recurse.
    const tw::Sprite* sprite = screen.getAnimation().getSprite();
    const tw::Frame* frame =
        sprite != nullptr ? sprite->frameAt(screen.getAnimation().getIndex()) : nullptr;
    // Drawn first, as always, which moves the animation on.
    const int result = screen.Object::draw();
    if (frame == nullptr) {
        return result;
    }
    const int width = frame->getWidth();
    // Where Object::draw put the frame's first cell: an odd width centres its middle column.
    const tw::Vector corner =
        screen.getPosition() +
        tw::Vector(-static_cast<float>(width / 2), -static_cast<float>(frame->getHeight() / 2));
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    // The frame's characters are one string, row after row, so row r starts at r * width.
    for (int r = 0; r < frame->getHeight(); r++) {
        const std::string row = frame->getCharacters().substr(static_cast<size_t>(r * width),
                                                              static_cast<size_t>(width));
        const std::string shown = withBoundKeys(row);
        for (int c = 0; c < width; c++) {
            // Object::draw() has already put the other cells there. A blank that takes the place
            // of a letter counts as a change and is drawn too.
            if (shown[static_cast<size_t>(c)] != row[static_cast<size_t>(c)]) {
                (void)display.drawCharacter(
                    corner + tw::Vector(static_cast<float>(c), static_cast<float>(r)),
                    shown[static_cast<size_t>(c)], sprite->getColor());
            }
        }
    }
    return result;
}

tw::Key releasedKey(const tw::Event* event) {
    if (event->getType() != tw::EVENT_TYPE_KEYBOARD) {
        return tw::Key::NO_KEY;
    }
    // The type check above is what makes this cast valid.
    const auto* keyboard = static_cast<const tw::EventKeyboard*>(event);
    return keyboard->getAction() == tw::KeyAction::RELEASED ? keyboard->getKey() : tw::Key::NO_KEY;
}

tw::Key leavingKey(const tw::ViewObject& screen, const tw::Event* event) {
    if (tw::WorldManager::getInstance().isMarkedForDeletion(&screen)) {
        return tw::Key::NO_KEY;
    }
    return releasedKey(event);
}

int spaceBackToStart(tw::ViewObject& screen, tw::Music* music, const tw::Event* event) {
    if (leavingKey(screen, event) != tw::Key::SPACE) {
        return 0;
    }
    // The music stops before the new screen is made, since GameStart's constructor starts the menu
    // music.
    stopMusic(music);
    new GameStart;
    tw::WorldManager::getInstance().markForDeletion(&screen);
    return 1;
}
