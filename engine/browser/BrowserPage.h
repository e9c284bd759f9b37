#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The web page the browser build runs in, as the engine's browser back ends and a game's
// browser entry use it (page.js is its other half).
namespace tw::page {

// One character for the canvas: its cell's top-left corner in canvas pixels, the
// character and its colour as 0xRRGGBB.
struct Glyph {
    float x;
    float y;
    std::int32_t ch;
    std::int32_t rgb;
};

// The canvas's backing store sized to the device pixels it covers; -1 without a canvas.
int fitCanvas(int& width, int& height);
// Starts loading the font file (from the preloaded data) for the canvas; -1 when it is
// not there.
int loadFont(const std::string& file_name);
// Whether the font has come in since this was last asked.
bool fontArrived();
// Blackens the rectangles (left, top, right, bottom, rect_count of them), or the whole
// canvas when there are none, and draws the glyphs over their cells' backgrounds within
// them, in order, at the character size in pixels.
void draw(const float* rects, std::size_t rect_count, const Glyph* glyphs, std::size_t glyph_count,
          int character_size, float cell_width, float cell_height);

// The page address's query as a command line after the program's name: each name=value
// gives --name and value, a name alone --name. "?play=demos/a.demo" gives --play and
// demos/a.demo.
std::vector<std::string> arguments(const std::string& program);

// The files under the folder (e.g. the home folder where a game keeps its best score and
// settings) live in the page's local storage: restored now, and stored again at every
// frame_interval-th frame of run() and when it ends.
void keepFiles(const std::string& folder);

// Frames of the game manager from the page's animation frames, one for each 33 ms
// (the frame time) gone by; after a time away (a hidden tab) no more than a few are
// caught up. fast runs as many frames as fit in each animation frame instead, as a
// demo replays with --fast. Once game over is set, the loop ends and then() runs.
// Returns at once: the browser calls back.
void run(bool fast, std::function<void()> then);

// Asks the browser for the canvas fullscreen, or to leave fullscreen when the page is;
// the browser grants it only while a key or a click is being handled.
void switchFullscreen();

// A line of text over the page, e.g. that the game has ended.
void showStatus(const std::string& text);

// Offers the text to the player as a file of that name to save.
void download(const std::string& name, const std::string& text);

}  // namespace tw::page
