/*
 * Loads sprites, sounds and music from files and hands them out by label. Sprite files are parsed
 * here line by line: five header lines, then the rows of the frames. The sprite array owns its
 * sprites through raw pointers, while sounds and music sit in fixed slots filled through
 * loadSlot(). In each array only the entries below its count are in use, and a load raises the
 * count only on success. Sprite pointers handed out earlier dangle after startUp() or shutDown().
 */
#include "ResourceManager.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>

#include "Color.h"
#include "Frame.h"
#include "LogManager.h"
#include "Sprite.h"

namespace tw {

namespace {

// The colour words of a sprite file, in the order of the Color values.
const char* const COLOR_WORDS[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The loader's failures go to standard output and to the log at level 1, as one text.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void report(const char* format, ...) {
    // Formatted once for both outputs, because a va_list can't be walked twice; text beyond 255
    // characters is cut.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::printf("%s", text);
    LogManager::getInstance().writeLog(1, "%s", text);
}

// The next line without its line feed, and without one carriage return before it.
// False at the end of the file, where every further line reads as empty.
bool readLine(std::FILE* file, std::string& line) {
    line.clear();
    // An int, as EOF must stay distinct from the byte 0xFF.
    int c = std::getc(file);
    // Only an end before the first character counts as no line, so a last line without a line feed
    // is still returned: abc at the very end gives abc, and the next call gives false.
    if (c == EOF) {
        return false;
    }
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// Reads header line `number` (1 to 4) as base-10 string-to-int does: leading white
// space, a sign, the digits, and whatever follows them ignored.
int readNumberLine(std::FILE* file, int number, int& value) {
    std::string line;
    if (!readLine(file, line)) {
        report("\tERROR\t: ResourceManager.loadSprite() - File ends within the header (line %d).\n",
               number);
        return -1;
    }
    const char* const start = line.c_str();
    char* end = nullptr;
    // strtol() sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // taken for this number's.
    errno = 0;
    const long parsed = std::strtol(start, &end, 10);
    // No digits were consumed. A line of 12abc passes with 12, while abc or an empty line stops
    // here.
    if (end == start) {
        report("\tERROR\t: ResourceManager.loadSprite() - No number on line %d.\n", number);
        return -1;
    }
    // Where long is wider than int, 3000000000 parses without ERANGE and is caught by the int
    // limits.
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        report("\tERROR\t: ResourceManager.loadSprite() - Number out of range on line %d.\n",
               number);
        return -1;
    }
    value = static_cast<int>(parsed);
    return 0;
}

// Header line 5: exactly one of the colour words, byte for byte.
int readColorLine(std::FILE* file, Color& color) {
    std::string line;
    if (!readLine(file, line)) {
        report("\tERROR\t: ResourceManager.loadSprite() - File ends within the header (line %d).\n",
               5);
        return -1;
    }
    for (size_t i = 0; i < std::size(COLOR_WORDS); i++) {
        if (line == COLOR_WORDS[i]) {
            // The index is the value, so the word list must keep the order of Color: green, third
            // in the list, gives 2.
            color = static_cast<Color>(i);
            return 0;
        }
    }
    report("\tERROR\t: ResourceManager.loadSprite() - Undefined color passed.\n");
    return -1;
}

// The frame's rows one after another, each exactly `width` bytes; -1 after
// reporting a row of another length.
int readFrame(std::FILE* file, int width, int height, std::string& characters) {
    std::string row;
    for (int i = 0; i < height; i++) {
        if (!readLine(file, row) && width == 0) {
            // Every row left reads as empty, which is what width 0 asks for.
            return 0;
        }
        // After an early end of the file the row is empty, so with a width above 0 it fails here
        // as length 0.
        if (row.size() != static_cast<size_t>(width)) {
            const int length = row.size() > INT_MAX ? INT_MAX : static_cast<int>(row.size());
            report(
                "\tERROR\t: ResourceManager.loadSprite() - Invalid frame string width (%d / %d).\n",
                length, width);
            return -1;
        }
        characters += row;
    }
    return 0;
}

// The first match wins, so a label used twice keeps giving the earlier slot. Slots from count on
// are not looked at.
template <typename Slot>
Slot* findLabel(Slot* slots, int count, const std::string& label) {
    for (int i = 0; i < count; i++) {
        if (slots[i].getLabel() == label) {
            return &slots[i];
        }
    }
    return nullptr;
}

// A failed load leaves the count alone, so the next load reuses the same slot.
template <typename Slot>
int loadSlot(Slot* slots, int& count, int capacity, const std::string& filename, std::string label,
             const char* full_message, const char* failed_message) {
    if (count >= capacity) {
        report("%s", full_message);
        return -1;
    }
    if (slots[count].load(filename) != 0) {
        LogManager::getInstance().writeLog(1, "%s", failed_message);
        return -1;
    }
    slots[count].setLabel(std::move(label));
    count++;
    return 0;
}

}  // namespace

ResourceManager::ResourceManager() {
    setType("ResourceManager");
}
ResourceManager::~ResourceManager() {
    shutDown();
}

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    deleteSprites();
    return Manager::startUp();
}

void ResourceManager::shutDown() {
    deleteSprites();
    for (int i = 0; i < sound_count; i++) {
        sounds[i].unload();
    }
    sound_count = 0;
    for (int i = 0; i < music_count; i++) {
        music[i].unload();
    }
    music_count = 0;
    Manager::shutDown();
}

void ResourceManager::deleteSprites() {
    for (int i = 0; i < sprite_count; i++) {
        delete sprites[i];
    }
    // The old pointers stay in the array; the zero count is what keeps them from being used or
    // deleted again.
    sprite_count = 0;
}

int ResourceManager::loadSprite(std::string filename, std::string label) {
    if (sprite_count >= MAX_SPRITES) {
        report("\tERROR\t: ResourceManager.loadSprite() - Sprite array full (%d / %d).\n",
               sprite_count, MAX_SPRITES);
        return -1;
    }
    // A folder opens on some systems but never reads; it is no sprite file either.
    std::error_code not_a_folder;
    // The error_code form does not throw on a file system error: a path that can't be examined
    // counts as no folder, and fopen() then decides.
    const File file(std::filesystem::is_directory(filename, not_a_folder)
                        ? nullptr
                        : std::fopen(filename.c_str(), "r"));
    if (file == nullptr) {
        report("\tERROR\t: ResourceManager.loadSprite() - Unable to open file.\n");
        return -1;
    }

    int frame_count = 0;
    int width = 0;
    int height = 0;
    int slowdown = 0;
    // The || operators run left to right and stop at the first failure, so the lines are read in
    // file order and only one error is reported.
    if (readNumberLine(file.get(), 1, frame_count) != 0 ||
        readNumberLine(file.get(), 2, width) != 0 || readNumberLine(file.get(), 3, height) != 0 ||
        readNumberLine(file.get(), 4, slowdown) != 0) {
        return -1;
    }
    // Both bounds are checked before the count becomes the sprite's capacity. Zero passes and
    // gives a sprite without frames.
    if (frame_count < 0) {
        report("\tERROR\t: ResourceManager.loadSprite() - Negative frame count (%d).\n",
               frame_count);
        return -1;
    }
    if (frame_count > MAX_SPRITE_FRAMES) {
        report("\tERROR\t: ResourceManager.loadSprite() - Too many frames (%d / %d).\n",
               frame_count, MAX_SPRITE_FRAMES);
        return -1;
    }
    // Must be refused before readFrame(), where the cast to size_t would turn -1 into a huge
    // length.
    if (width < 0) {
        report("\tERROR\t: ResourceManager.loadSprite() - Negative frame width (%d).\n", width);
        return -1;
    }
    Color color = Color::WHITE;
    if (readColorLine(file.get(), color) != 0) {
        return -1;
    }

    // Held by a unique_ptr so that a bad frame frees it on return. The capacity asked for is the
    // frame count, so the loop below adds no more frames than fit.
    auto sprite = std::make_unique<Sprite>(frame_count);
    sprite->setWidth(width);
    sprite->setHeight(height);
    sprite->setSlowdown(slowdown);
    sprite->setColor(color);
    for (int i = 0; i < frame_count; i++) {
        std::string characters;
        // With width 3 and rows abc and def this collects abcdef, where column 1 of row 1 is at 1
        // * 3 + 1 = 4, the e.
        if (readFrame(file.get(), width, height, characters) != 0) {
            return -1;
        }
        (void)sprite->addFrame(Frame(width, height, std::move(characters)));
    }
    sprite->setLabel(std::move(label));
    // Ownership passes to the array only now that the whole file has been read without an error.
    sprites[sprite_count++] = sprite.release();
    return 0;
}

// Reports a missing label, unlike getSound() and getMusic(), which just return null. The manager
// keeps ownership of the sprite.
Sprite* ResourceManager::getSprite(std::string label) const {
    for (int i = 0; i < sprite_count; i++) {
        if (sprites[i]->getLabel() == label) {
            return sprites[i];
        }
    }
    report("\tERROR\t: ResourceManager.getSprite() - Sprite not found.\n");
    return nullptr;
}

int ResourceManager::loadSound(std::string filename, std::string label) {
    return loadSlot(sounds, sound_count, MAX_SOUNDS, filename, std::move(label),
                    "\tERROR\t: ResourceManager.loadSound() - Sound array full.\n",
                    "\tERROR\t: ResourceManager.loadSound() - Unable to load from file.\n");
}

Sound* ResourceManager::getSound(std::string label) {
    return findLabel(sounds, sound_count, label);
}

int ResourceManager::loadMusic(std::string filename, std::string label) {
    return loadSlot(music, music_count, MAX_MUSICS, filename, std::move(label),
                    "\tERROR\t: ResourceManager.loadMusic() - Music array full.\n",
                    "\tERROR\t: ResourceManager.loadMusic() - Unable to load from file.\n");
}

Music* ResourceManager::getMusic(std::string label) {
    return findLabel(music, music_count, label);
}

}  // namespace tw
