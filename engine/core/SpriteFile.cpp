#include "SpriteFile.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>

#include "Color.h"
#include "ColorLetters.h"
#include "Frame.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "Sprite.h"

namespace tw {

namespace {

// The colour words of a sprite file, in the order of the Color values.
const char* const COLOR_WORDS[] = {"black", "red",     "green", "yellow",
                                   "blue",  "magenta", "cyan",  "white"};

// The first line of a file in the format with a transparent character and colour rows.
const char* const VERSION_2 = "tallowick-sprite 2";
const char* const VERSION_WORD = "tallowick-sprite ";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// A byte of a file as the messages show it: itself when printable, else its value.
std::string shown(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value > ' ' && value < 127 ? format("'%c'", byte) : format("byte %d", value);
}

// The file's lines in order, each counted, for the refusals to name.
class Lines {
public:
    Lines(std::FILE* opened, const std::string& name) : file(opened), filename(name) {}

    // The next line without its line feed, and without one carriage return before it.
    // False at the end of the file, where every further line reads as empty.
    bool next(std::string& line) {
        number++;
        line.clear();
        int c = std::getc(file);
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

    // The number of the line read last, from 1.
    int getNumber() const { return number; }

    // Reports the cause at the line read last, or at the line given; -1.
    int refuse(const std::string& cause) const { return refuseAt(cause, number); }
    int refuseAt(const std::string& cause, int line) const {
        refuseSprite(cause, filename, format(", line %d", line));
        return -1;
    }

    // A header line that must be there.
    int header(std::string& line) {
        if (!next(line)) {
            return refuse(format("File ends within the header (line %d).", number));
        }
        return 0;
    }

private:
    std::FILE* file;
    const std::string& filename;
    int number = 0;
};

// A number line, read as base-10 string-to-int does: leading white space, a sign, the
// digits, and whatever follows them ignored.
int parseNumber(Lines& lines, const std::string& line, int& value) {
    const char* const start = line.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(start, &end, 10);
    if (end == start) {
        return lines.refuse(format("No number on line %d.", lines.getNumber()));
    }
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        return lines.refuse(format("Number out of range on line %d.", lines.getNumber()));
    }
    value = static_cast<int>(parsed);
    return 0;
}

int readNumber(Lines& lines, int& value) {
    std::string line;
    if (lines.header(line) != 0) {
        return -1;
    }
    return parseNumber(lines, line, value);
}

// Exactly one of the colour words, byte for byte.
int readColor(Lines& lines, Color& color) {
    std::string line;
    if (lines.header(line) != 0) {
        return -1;
    }
    for (size_t i = 0; i < std::size(COLOR_WORDS); i++) {
        if (line == COLOR_WORDS[i]) {
            color = static_cast<Color>(i);
            return 0;
        }
    }
    return lines.refuse("Undefined color passed.");
}

// "transparent" and one byte, or "transparent none".
int readTransparent(Lines& lines, std::optional<char>& transparent) {
    std::string line;
    if (lines.header(line) != 0) {
        return -1;
    }
    const std::string word = "transparent ";
    if (line == word + "none") {
        transparent.reset();
        return 0;
    }
    if (line.size() == word.size() + 1 && line.compare(0, word.size(), word) == 0) {
        transparent = line.back();
        return 0;
    }
    return lines.refuse("Expected \"transparent\" and one character, or \"transparent none\".");
}

// "colors yes" or "colors no".
int readColorsLine(Lines& lines, bool& colors) {
    std::string line;
    if (lines.header(line) != 0) {
        return -1;
    }
    if (line == "colors yes" || line == "colors no") {
        colors = line == "colors yes";
        return 0;
    }
    return lines.refuse("Expected \"colors yes\" or \"colors no\".");
}

// `height` rows one after another, each exactly `width` bytes, of bytes in `allowed`
// when that is given; -1 after reporting the first row that is not. `what` names the
// rows in the messages.
int readRows(Lines& lines, int width, int height, const char* what, const char* allowed,
             std::string& rows) {
    std::string row;
    for (int i = 0; i < height; i++) {
        if (!lines.next(row) && width == 0) {
            // Every row left reads as empty, which is what width 0 asks for.
            return 0;
        }
        if (row.size() != static_cast<size_t>(width)) {
            const int length = row.size() > INT_MAX ? INT_MAX : static_cast<int>(row.size());
            return lines.refuse(format("Invalid %s width (%d / %d).", what, length, width));
        }
        const size_t bad = allowed != nullptr ? row.find_first_not_of(allowed) : std::string::npos;
        if (bad != std::string::npos) {
            return lines.refuse(format("Undefined color letter %s in column %zu.",
                                       shown(row[bad]).c_str(), bad + 1));
        }
        rows += row;
    }
    return 0;
}

}  // namespace

void refuseSprite(const std::string& cause, const std::string& filename, const std::string& where) {
    const std::string text = "\tERROR\t: ResourceManager.loadSprite() - " + cause +
                             "\n\t\t  (file \"" + filename + "\"" + where + ")\n";
    std::printf("%s", text.c_str());
    LogManager::getInstance().writeLog(1, "%s", text.c_str());
}

std::unique_ptr<Sprite> readSpriteFile(const std::string& filename) {
    // A folder opens on some systems but never reads; it is no sprite file either.
    std::error_code not_a_folder;
    errno = 0;
    const bool folder = std::filesystem::is_directory(filename, not_a_folder);
    const File file(folder ? nullptr : std::fopen(filename.c_str(), "r"));
    if (file == nullptr) {
        refuseSprite("Unable to open file.", filename,
                     std::string(": ") + std::strerror(folder ? EISDIR : errno));
        return nullptr;
    }
    Lines lines(file.get(), filename);

    // A file in the first format starts with its frame count; a later one names its
    // version first.
    std::string first;
    if (lines.header(first) != 0) {
        return nullptr;
    }
    const bool version_2 = first == VERSION_2;
    if (!version_2 && first.compare(0, std::strlen(VERSION_WORD), VERSION_WORD) == 0) {
        lines.refuse("Unknown sprite file version (\"" + first + "\").");
        return nullptr;
    }
    int frame_count = 0;
    const int count_line = lines.getNumber() + (version_2 ? 1 : 0);
    if ((version_2 ? readNumber(lines, frame_count) : parseNumber(lines, first, frame_count)) !=
        0) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int slowdown = 0;
    if (readNumber(lines, width) != 0 || readNumber(lines, height) != 0 ||
        readNumber(lines, slowdown) != 0) {
        return nullptr;
    }
    // The numbers are checked once all four are read; the width follows the count.
    if (frame_count < 0) {
        lines.refuseAt(format("Negative frame count (%d).", frame_count), count_line);
        return nullptr;
    }
    if (frame_count > MAX_SPRITE_FRAMES) {
        lines.refuseAt(format("Too many frames (%d / %d).", frame_count, MAX_SPRITE_FRAMES),
                       count_line);
        return nullptr;
    }
    if (width < 0) {
        lines.refuseAt(format("Negative frame width (%d).", width), count_line + 1);
        return nullptr;
    }
    Color color = Color::WHITE;
    if (readColor(lines, color) != 0) {
        return nullptr;
    }
    std::optional<char> transparent;
    bool colors = false;
    if (version_2 &&
        (readTransparent(lines, transparent) != 0 || readColorsLine(lines, colors) != 0)) {
        return nullptr;
    }

    auto sprite = std::make_unique<Sprite>(frame_count);
    sprite->setWidth(width);
    sprite->setHeight(height);
    sprite->setSlowdown(slowdown);
    sprite->setColor(color);
    sprite->setTransparent(transparent);
    const std::string letters = std::string(COLOR_LETTERS) + BLANK_COLOR_LETTER;
    for (int i = 0; i < frame_count; i++) {
        std::string characters;
        std::string color_rows;
        if (readRows(lines, width, height, "frame string", nullptr, characters) != 0 ||
            (colors &&
             readRows(lines, width, height, "color row", letters.c_str(), color_rows) != 0)) {
            return nullptr;
        }
        (void)sprite->addFrame(Frame(width, height, std::move(characters), std::move(color_rows)));
    }
    return sprite;
}

}  // namespace tw
