/*
 * Wraps the page's script functions in C++ types and drives the game from the browser's animation
 * frames. run() resets the shared loop state and registers animationFrame(), which works out how
 * many game frames are due and has step() run them. Kept folders are stored along the way and once
 * more at the end, before the caller's continuation runs. keepFiles() restores a folder when
 * called, so it belongs before the game reads from it.
 */
#include "BrowserPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "GameManager.h"

extern "C" {
// C linkage keeps these names unmangled, so the page's script can supply them. The wrappers below
// turn a nonzero result from the first two into 0 and zero into -1.
int tw_page_fit_canvas(int* width, int* height);
int tw_page_load_font(const char* path);
int tw_page_font_arrived();
void tw_page_draw(const float* rects, int rect_count, const void* glyphs, int glyph_count, int size,
                  float cell_width, float cell_height);
char* tw_page_arguments();
void tw_page_restore_files(const char* folder);
void tw_page_store_files(const char* folder);
void tw_page_download(const char* name, const char* text);
void tw_page_status(const char* text);
void tw_page_switch_fullscreen();
void tw_page_frame_stepped(double milliseconds);
}

namespace tw::page {

namespace {

// Frames caught up at most in one animation frame, e.g. after the tab comes back.
constexpr double MOST_FRAMES_OWED = 4;
// With fast, the time an animation frame gives to the game's frames, in milliseconds.
constexpr double FAST_BUDGET = 12;
// Frames between two stores of the kept files.
constexpr int STORE_INTERVAL = 30;

struct Loop {
    bool fast = false;
    std::function<void()> then;
    // Negative until the first animation frame, which only sets the starting time and adds nothing
    // to `owed`.
    double last = -1;
    double owed = 0;
    int frames = 0;
};

Loop loop;
std::vector<std::string> kept_folders;

void storeFiles() {
    for (const std::string& folder : kept_folders) {
        tw_page_store_files(folder.c_str());
    }
}

// One frame of the game; false once it is over.
bool step() {
    GameManager& game = GameManager::getInstance();
    const double start = emscripten_get_now();
    game.runFrame();
    // Reports the time runFrame() took, without the storing below.
    tw_page_frame_stepped(emscripten_get_now() - start);
    // Counted up before the test, so the first store comes after frame 30 and not at the start.
    if (++loop.frames % STORE_INTERVAL == 0) {
        storeFiles();
    }
    return !game.getGameOver();
}

EM_BOOL animationFrame(double now, void*) {
    const double frame_time = GameManager::getInstance().getFrameTime();
    // Read before any step, so a game already over runs no further frame and goes straight to the
    // ending below.
    bool going = !GameManager::getInstance().getGameOver();
    if (loop.fast) {
        const double until = emscripten_get_now() + FAST_BUDGET;
        // The time is checked between frames only: a frame begun just inside the budget runs to
        // its end.
        while (going && emscripten_get_now() < until) {
            going = step();
        }
    } else {
        if (loop.last >= 0) {
            // With a frame time of 33 ms the debt stops at 132 ms, so ten seconds in a hidden tab
            // cost four frames and not about 300.
            loop.owed = std::min(loop.owed + (now - loop.last), MOST_FRAMES_OWED * frame_time);
        }
        loop.last = now;
        while (going && loop.owed >= frame_time) {
            // The remainder carries over. With animation frames 16.7 ms apart, two make 33.4 ms:
            // one game frame runs and 0.4 ms stays owed, which keeps the average pace right.
            loop.owed -= frame_time;
            going = step();
        }
    }
    if (going) {
        return EM_TRUE;
    }
    storeFiles();
    if (loop.then) {
        // Moved out before the call, because then() may call run(), which replaces the loop state
        // and would destroy the function while it runs.
        std::function<void()> then = std::move(loop.then);
        then();
    }
    return EM_FALSE;
}

}  // namespace

int fitCanvas(int& width, int& height) {
    return tw_page_fit_canvas(&width, &height) != 0 ? 0 : -1;
}

int loadFont(const std::string& file_name) {
    return tw_page_load_font(file_name.c_str()) != 0 ? 0 : -1;
}

bool fontArrived() {
    return tw_page_font_arrived() != 0;
}

void draw(const float* rects, std::size_t rect_count, const Glyph* glyphs, std::size_t glyph_count,
          int character_size, float cell_width, float cell_height) {
    // The glyphs cross as untyped memory, so the order and size of Glyph's fields are part of the
    // agreement with the script.
    tw_page_draw(rects, static_cast<int>(rect_count), glyphs, static_cast<int>(glyph_count),
                 character_size, cell_width, cell_height);
}

std::vector<std::string> arguments(const std::string& program) {
    std::vector<std::string> words{program};
    char* query = tw_page_arguments();
    // The stream copies the text, so the script's buffer can be freed at once. One word stands on
    // each line, which lets a value contain spaces.
    std::istringstream lines(query);
    std::free(query);
    for (std::string word; std::getline(lines, word);) {
        words.push_back(word);
    }
    return words;
}

void keepFiles(const std::string& folder) {
    tw_page_restore_files(folder.c_str());
    kept_folders.push_back(folder);
}

void run(bool fast, std::function<void()> then) {
    // Starts the time, debt and frame count afresh; the kept folders live outside Loop and stay
    // registered.
    loop = Loop();
    loop.fast = fast;
    loop.then = std::move(then);
    emscripten_request_animation_frame_loop(animationFrame, nullptr);
}

void download(const std::string& name, const std::string& text) {
    tw_page_download(name.c_str(), text.c_str());
}

void switchFullscreen() {
    tw_page_switch_fullscreen();
}

void showStatus(const std::string& text) {
    tw_page_status(text.c_str());
}

}  // namespace tw::page
