/*
 * Turns world positions into cells and pixels of a fixed grid and passes each character to the
 * back end made in startUp(). The back end gets a callback into layOut(), which sets the grid's
 * size and place that all the cell arithmetic relies on. Settings live in members, so they can be
 * set before any back end exists and carry over to the next start; some setters also pass a change
 * on at once.
 */
#include "DisplayManager.h"

#include <algorithm>

#include "Backends.h"
#include "CellGrid.h"
#include "DisplayBackend.h"
#include "WorldManager.h"

namespace tw {

namespace {

// The colours a character can be drawn in: BLACK to WHITE.
constexpr unsigned int COLOR_COUNT = 8;

}  // namespace

struct DisplayManager::Impl {
    // Chosen at start-up; after shutDown() it has let go of what it opened, and keeps
    // what it showed.
    std::unique_ptr<DisplayBackend> backend;
    // A colour outside the eight leaves the ink as it was.
    Color ink = Color::WHITE;
};

DisplayManager::DisplayManager() : impl(std::make_unique<Impl>()) {
    setType("DisplayManager");
}
// Defined here, where Impl and DisplayBackend are complete types, as deleting them through
// unique_ptr requires.
DisplayManager::~DisplayManager() = default;

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

int DisplayManager::startUp() {
    if (isStarted()) {
        return 0;
    }
    // What a failed start left (a window without its font) goes; a start begins afresh.
    impl->backend.reset();
    impl->ink = Color::WHITE;
    // The two sizes are bound by reference to the members, so a back end can change them for the
    // next start; the other settings are copies.
    impl->backend =
        makeDisplayBackend(DisplaySettings{window_title, font_file, windowed_width, windowed_height,
                                           fullscreen, key_repeat, headless, terminal_mode});
    // The palette is not among the settings, so it is handed over separately, before anything can
    // be drawn.
    impl->backend->setPalette(palette);
    // Each call first updates the manager's own members, then returns a copy of them, so the back
    // end and drawCharacter() work from the same layout.
    const LayOut lay_out = [this](int width, int height) {
        layOut(width, height);
        GridLayout layout;
        layout.window_width = width;
        layout.window_height = height;
        layout.columns = columns;
        layout.rows = rows;
        layout.pixel_width = pixel_width;
        layout.pixel_height = pixel_height;
        layout.left = grid_left;
        layout.top = grid_top;
        layout.cell_width = getCellWidth();
        layout.cell_height = getCellHeight();
        layout.character_size = getCharacterSize();
        return layout;
    };
    // A back end that failed to open is kept, so later draws still reach it until the next
    // startUp() replaces it.
    if (impl->backend->open(lay_out) != 0) {
        return -1;
    }
    return Manager::startUp();
}

void DisplayManager::layOut(int width, int height) {
    columns = 80;
    rows = 24;
    // The tighter side decides: 1920 x 1080 allows 480 blocks across but 360 down, so the grid is
    // 1440 x 1080 with 240 pixels free on the left. Below the minimum the grid is larger than the
    // window and its offsets turn negative: 100 x 100 gives -30 and -10.
    const int blocks = std::max(GridShape::MIN_BLOCKS, std::min(width / GridShape::BLOCK_WIDTH,
                                                                height / GridShape::BLOCK_HEIGHT));
    pixel_width = GridShape::BLOCK_WIDTH * blocks;
    pixel_height = GridShape::BLOCK_HEIGHT * blocks;
    grid_left = (width - pixel_width) / 2;
    grid_top = (height - pixel_height) / 2;
}

void DisplayManager::setWindowSize(int width, int height) {
    windowed_width = width;
    windowed_height = height;
}

void DisplayManager::setFullscreen(bool on) {
    // Without a back end the wish is only recorded for the next start. If the back end refuses,
    // the flag keeps its old value, so isFullscreen() still tells the mode in use.
    if (!impl->backend || impl->backend->setFullscreen(on)) {
        fullscreen = on;
    }
}

void DisplayManager::windowResized(int width, int height) {
    if (impl->backend) {
        impl->backend->resized(width, height);
    }
}

void DisplayManager::setKeyRepeatEnabled(bool enabled) {
    key_repeat = enabled;
    if (impl->backend) {
        impl->backend->setKeyRepeatEnabled(enabled);
    }
}

// Needs a grid already laid out, as it divides by the cell size. In the default window, pixel (32,
// 48) gives cell position (2.5, 1.5).
Vector DisplayManager::pixelToCell(int x, int y) const {
    return Vector(static_cast<float>(x - grid_left) / getCellWidth(),
                  static_cast<float>(y - grid_top) / getCellHeight());
}

void DisplayManager::shutDown() {
    if (impl->backend) {
        impl->backend->close();
    }
    Manager::shutDown();
}

void DisplayManager::setPalette(Palette new_palette) {
    palette = new_palette;
    if (impl->backend) {
        impl->backend->setPalette(palette);
    }
}

int DisplayManager::drawCharacter(Vector world_pos, char ch, Color color) {
    // The view is read afresh for each character. With its corner at (10, 2), world position (12,
    // 5) is cell (2, 3), which is pixel (25.6, 96) in the default window.
    const Vector corner = WorldManager::getInstance().getView().getCorner();
    const Vector cell(world_pos.x - corner.x, world_pos.y - corner.y);
    // The test is unsigned, so negative values keep the previous colour too.
    if (static_cast<unsigned int>(color) < COLOR_COUNT) {
        // Remembered before the check for a back end, so the colour carries over even from a call
        // that returns -1.
        impl->ink = color;
    }
    if (!impl->backend) {
        return -1;
    }
    return impl->backend->draw(cell, Vector(getCellWidth() * cell.x, getCellHeight() * cell.y), ch,
                               impl->ink);
}

const CellGrid& DisplayManager::getHeadlessCells() const {
    // The caller gets a reference, so the empty grid must outlive the call; one is shared by all
    // calls.
    static const CellGrid none;
    const CellGrid* shown = impl->backend ? impl->backend->shownCells() : nullptr;
    return shown != nullptr ? *shown : none;
}

void DisplayManager::flush() {
    if (impl->backend) {
        impl->backend->flush();
    }
}

void DisplayManager::present() {
    if (impl->backend) {
        impl->backend->present();
    }
}

void DisplayManager::redrawInFull() {
    if (impl->backend) {
        impl->backend->redrawInFull();
    }
}

float DisplayManager::getCellWidth() const {
    return static_cast<float>(pixel_width) / static_cast<float>(columns);
}

float DisplayManager::getCellHeight() const {
    return static_cast<float>(pixel_height) / static_cast<float>(rows);
}

int DisplayManager::getCharacterSize() const {
    // Before the first layout the cell sizes would be divisions by zero, whose result must not be
    // cast to int.
    if (columns == 0 || rows == 0) {
        return 0;
    }
    return static_cast<int>(2 * std::min(getCellWidth(), getCellHeight()));
}

Terminal* DisplayManager::getTerminal() const {
    return impl->backend ? impl->backend->terminal() : nullptr;
}

DisplayBackend* DisplayManager::backend() const {
    return impl->backend.get();
}

}  // namespace tw
