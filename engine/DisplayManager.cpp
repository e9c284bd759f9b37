#include "DisplayManager.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "CellGrid.h"
#include "CharacterBatch.h"
#include "Constants.h"
#include "DisplayWindow.h"
#include "FontFile.h"
#include "LogManager.h"
#include "Terminal.h"
#include "TerminalDisplay.h"
#include "WorldManager.h"

namespace tw::borderless {
// Named before Xlib, whose None is a macro.
constexpr sf::Uint32 STYLE = sf::Style::None;
}  // namespace tw::borderless

// Xlib's macros (None, Bool, Status...) clash with SFML's names, so it comes last.
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

namespace tw {

namespace {

// Indexed by Palette, then by Color. Only the blue falls short of 4.5 : 1 on black,
// and in high contrast is lightened to 6 : 1, still a blue.
const sf::Color COLORS[][8] = {
    {sf::Color(0, 0, 0), sf::Color(255, 0, 0), sf::Color(0, 255, 0), sf::Color(255, 255, 0),
     sf::Color(0, 0, 255), sf::Color(255, 0, 255), sf::Color(0, 255, 255),
     sf::Color(255, 255, 255)},
    {sf::Color(0, 0, 0), sf::Color(255, 0, 0), sf::Color(0, 255, 0), sf::Color(255, 255, 0),
     sf::Color(80, 130, 255), sf::Color(255, 0, 255), sf::Color(0, 255, 255),
     sf::Color(255, 255, 255)},
};
// The terminal's colour numbers, likewise: a bright blue where the terminal has one.
const std::array<int, 8> TERMINAL_COLORS[] = {
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 1, 2, 3, 12, 5, 6, 7},
};

// An X error that comes in once the game is over is noted on standard error and
// otherwise ignored: Xlib's own handler would end the process with status 1.
int noteLateXError(::Display* display, XErrorEvent* error) {
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "tallowick: X error at shut-down ignored: %s (request %d)\n", text,
                 error->request_code);
    return 0;
}

bool property_refused = false;

int noteRefusedProperty(::Display*, XErrorEvent*) {
    property_refused = true;
    return 0;
}

// SFML does not say which process owns its window; window managers (and anything that
// looks for this game's window) read that from _NET_WM_PID. The window is SFML's, made
// on its own connection, and the server serves the two connections in no set order: a
// request of ours that was only flushed could be served before the window existed, or
// after a quick shut-down had destroyed it, and its BadWindow came in when our
// connection closed at exit. The position read is a round trip on SFML's connection,
// so the window is there; the sync has our request served at once, its error taken here.
void tellProcessId(::Display* display, sf::RenderWindow& window) {
    (void)window.getPosition();
    const unsigned long pid = static_cast<unsigned long>(getpid());
    property_refused = false;
    XErrorHandler previous = XSetErrorHandler(noteRefusedProperty);
    XChangeProperty(display, window.getSystemHandle(), XInternAtom(display, "_NET_WM_PID", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid),
                    1);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (property_refused) {
        std::fprintf(stderr, "tallowick: the window did not take its process id\n");
    }
}

// Longest a still picture is shown without being drawn again, whatever was noticed.
constexpr std::chrono::milliseconds REDRAW_PERIOD(500);

// What spoils a window's content, or may: exposure (the server does not keep what a
// covered window showed), moves and new sizes, mapping, focus, visibility.
constexpr long SPOILING_EVENTS =
    ExposureMask | StructureNotifyMask | FocusChangeMask | VisibilityChangeMask;

using CopySubBuffer = void (*)(::Display*, GLXDrawable, int, int, int, int);

// GLX's copy of part of the back buffer to the front, which leaves the back buffer as it
// is; null where the GL has none. The window's context must be current.
CopySubBuffer findCopySubBuffer() {
    ::Display* display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return nullptr;
    }
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr || std::strstr(extensions, "GLX_MESA_copy_sub_buffer") == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<CopySubBuffer>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

// Names the way frames are shown, "copy" or "swap", over the choice by renderer.
constexpr const char* PRESENTATION_VARIABLE = "TALLOWICK_PRESENT";

// A renderer that draws on the CPU, where drawing a changed frame over the last one pays
// for its copy. The copy waits for no vertical blank, so a GPU, which would tear with
// it, swaps with vertical sync instead.
bool isSoftwareRenderer(const char* renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (std::strstr(renderer, name) != nullptr) {
            return true;
        }
    }
    return false;
}

// The copy for a window whose context is current, or null for a swap, with the choice
// and what made it in the log.
CopySubBuffer choosePresentation() {
    LogManager& log = LogManager::getInstance();
    const GLubyte* name = glGetString(GL_RENDERER);
    const char* renderer = name != nullptr ? reinterpret_cast<const char*>(name) : "unknown";
    const char* forced = std::getenv(PRESENTATION_VARIABLE);
    const bool is_forced =
        forced != nullptr && (std::strcmp(forced, "copy") == 0 || std::strcmp(forced, "swap") == 0);
    if (forced != nullptr && !is_forced) {
        log.writeLog("DisplayManager: %s=\"%s\" is neither \"copy\" nor \"swap\"; ignored",
                     PRESENTATION_VARIABLE, forced);
    }
    const bool copy = is_forced ? std::strcmp(forced, "copy") == 0 : isSoftwareRenderer(renderer);
    const CopySubBuffer copy_sub_buffer = copy ? findCopySubBuffer() : nullptr;
    const std::string why = copy && copy_sub_buffer == nullptr ? "the GL cannot copy"
                            : is_forced ? std::string(PRESENTATION_VARIABLE) + "=" + forced
                            : copy      ? "a software renderer"
                                        : "not a software renderer";
    log.writeLog(
        "DisplayManager: frames %s (%s), GL renderer \"%s\"",
        copy_sub_buffer != nullptr ? "copied from the back buffer" : "swapped with vertical sync",
        why.c_str(), renderer);
    return copy_sub_buffer;
}

// The default window. Any grid keeps its shape, a whole number of blocks of 4 x 3
// pixels, so that its cells keep theirs exactly.
constexpr int DEFAULT_WIDTH = 1024;
constexpr int DEFAULT_HEIGHT = 768;
constexpr int BLOCK_WIDTH = 4;
constexpr int BLOCK_HEIGHT = 3;
// 160 x 120 pixels: smaller cells could not show a glyph.
constexpr int MIN_BLOCKS = 40;
// What a window manager's title bar and frame may take of the desktop's height.
constexpr int TITLE_BAR_ROOM = 48;

struct Area {
    int x, y, width, height;
};

// The part of the desktop that windows may take: the window manager's work area when
// it publishes one, else the whole desktop.
Area workArea(::Display* display, const sf::VideoMode& desktop) {
    Area area{0, 0, static_cast<int>(desktop.width), static_cast<int>(desktop.height)};
    const Atom property = XInternAtom(display, "_NET_WORKAREA", True);
    if (property == 0) {
        return area;
    }
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4, False, XA_CARDINAL,
                           &type, &format, &items, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && items >= 4) {
        // Xlib hands 32-bit items over as longs.
        const long* values = reinterpret_cast<const long*>(data);
        if (values[2] > 0 && values[3] > 0) {
            area = Area{static_cast<int>(values[0]), static_cast<int>(values[1]),
                        static_cast<int>(std::min<long>(values[2], area.width)),
                        static_cast<int>(std::min<long>(values[3], area.height))};
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return area;
}

// A window the work area cannot hold below a title bar is the largest of its shape that
// it can, as the default window is; never smaller than the smallest grid.
void fitToWorkArea(int& width, int& height, const Area& area) {
    const int room = area.height - TITLE_BAR_ROOM;
    if (width <= area.width && height <= room) {
        return;
    }
    const double scale =
        std::min(static_cast<double>(area.width) / width, static_cast<double>(room) / height);
    width = std::max(BLOCK_WIDTH * MIN_BLOCKS, static_cast<int>(width * scale));
    height = std::max(BLOCK_HEIGHT * MIN_BLOCKS, static_cast<int>(height * scale));
}

// A window manager may resize the window down to the smallest grid, and up to any size.
void allowResizing(::Display* display, sf::WindowHandle window) {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) {
        return;
    }
    long supplied = 0;
    XGetWMNormalHints(display, window, hints, &supplied);
    hints->flags = (hints->flags & ~PMaxSize) | PMinSize;
    hints->min_width = BLOCK_WIDTH * MIN_BLOCKS;
    hints->min_height = BLOCK_HEIGHT * MIN_BLOCKS;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    XFlush(display);
}

// A window manager that follows the EWMH makes a borderless window of the desktop's
// size fullscreen only when asked, and only then keeps its panels off it.
void askForFullscreen(::Display* display, sf::WindowHandle window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1;  // add the state
    message.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    message.xclient.data.l[3] = 1;  // asked for by an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
}

int ignoreXError(::Display*, XErrorEvent*) {
    return 0;
}

// The keyboard focus of a window that the player was typing into stays with its
// successor; SFML itself only asks for the focus within a process that already has it.
// A window manager may refuse it, which changes nothing else.
void takeFocus(::Display* display, sf::WindowHandle window) {
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}

struct DisplayCloser {
    void operator()(::Display* display) const { XCloseDisplay(display); }
};

}  // namespace

struct DisplayManager::Impl {
    // SFML aborts the whole process when it cannot reach the X server, so a connection of
    // our own is made first, and kept for the manager's life: a server started without
    // -noreset (xvfb-run, a bare Xvfb) resets when its last client leaves and turns away
    // whoever connects meanwhile, SFML's own connections included. Declared first, so it
    // closes after the window and the font.
    std::unique_ptr<::Display, DisplayCloser> connection;
    // The font as loaded, and the copy that draws: a copy shares the face but none of
    // the glyph pages, which SFML keeps for every character size it has drawn at. Each
    // new grid takes a fresh copy, so a window resized through many sizes keeps one.
    sf::Font loaded_font;
    sf::Font font;
    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<CharacterBatch> batch;
    std::unique_ptr<Terminal> terminal;
    std::unique_ptr<TerminalDisplay> terminal_display;
    // Headless, the frame being drawn and the one last presented.
    CellGrid headless_drawing;
    CellGrid headless_shown;
    // A colour outside the eight leaves the text colour as it was; a new sf::Text is white.
    sf::Color fill_color = sf::Color::White;

    // What tells that the picture shown is no longer the frame last drawn: the window's
    // events, read on our own connection so SFML's queue stays as it is.
    sf::WindowHandle watched = 0;
    sf::Vector2u shown_size;
    bool spoiled = true;
    // Characters were drawn before present(), and maybe more beside them.
    bool flushed = false;
    // Shows a frame and keeps it in the back buffer, for the next to be drawn over it.
    CopySubBuffer copy_sub_buffer = nullptr;
    std::chrono::steady_clock::time_point drawn_at;

    void noticeSpoiling();
};

void DisplayManager::Impl::noticeSpoiling() {
    ::Display* display = connection.get();
    const sf::WindowHandle handle = window->getSystemHandle();
    if (handle != watched) {
        watched = handle;
        XSelectInput(display, handle, SPOILING_EVENTS);
        spoiled = true;
    }
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        spoiled = true;
    }
    // The GL may size its buffers anew only as it shows a frame.
    if (window->getSize() != shown_size) {
        shown_size = window->getSize();
        spoiled = true;
    }
    if (std::chrono::steady_clock::now() - drawn_at >= REDRAW_PERIOD) {
        spoiled = true;
    }
}

DisplayManager::DisplayManager() : impl(std::make_unique<Impl>()) {
    setType("DisplayManager");
}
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
    release();
    if (terminal_mode) {
        return startInTerminal();
    }
    if (!headless) {
        impl->connection.reset(XOpenDisplay(nullptr));
        if (!impl->connection) {
            std::printf("ERROR in DisplayManager.startUp(): cannot open the X display.\n");
            return -1;
        }
    }
    columns = 80;
    rows = 24;
    if (headless) {
        layOut(DEFAULT_WIDTH, DEFAULT_HEIGHT);
        impl->headless_drawing = CellGrid(columns, rows);
        impl->headless_shown = CellGrid(columns, rows);
        return Manager::startUp();
    }
    const Area area = workArea(impl->connection.get(), sf::VideoMode::getDesktopMode());
    if (windowed_width > 0 && windowed_height > 0) {
        fitToWorkArea(windowed_width, windowed_height, area);
    } else {
        // The default window unless the desktop cannot hold it with a title bar; then the
        // largest of its shape that it can.
        const int height = area.height - TITLE_BAR_ROOM;
        const int blocks = std::min(
            {DEFAULT_WIDTH / BLOCK_WIDTH, area.width / BLOCK_WIDTH, height / BLOCK_HEIGHT});
        windowed_width = BLOCK_WIDTH * std::max(blocks, MIN_BLOCKS);
        windowed_height = BLOCK_HEIGHT * std::max(blocks, MIN_BLOCKS);
    }
    // The grid of the window to come gives the size the font is checked at.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    layOut(fullscreen ? static_cast<int>(desktop.width) : windowed_width,
           fullscreen ? static_cast<int>(desktop.height) : windowed_height);
    const bool font_loaded =
        FontFile::load(impl->loaded_font, font_file, static_cast<unsigned int>(getCharacterSize()));
    openWindow();
    if (!font_loaded) {
        std::printf("ERROR in DisplayManager.startUp(): openFromFile() failed.\n");
        return -1;
    }
    return Manager::startUp();
}

int DisplayManager::startInTerminal() {
    auto terminal = std::make_unique<Terminal>();
    if (terminal->open() != 0) {
        return -1;
    }
    impl->terminal = std::move(terminal);
    pixel_width = 1024;
    pixel_height = 768;
    columns = 80;
    rows = 24;
    impl->terminal_display =
        std::make_unique<TerminalDisplay>(*impl->terminal, columns, rows, window_title);
    impl->terminal_display->setColorNumbers(TERMINAL_COLORS[static_cast<int>(palette)]);
    return Manager::startUp();
}

void DisplayManager::openWindow() {
    const bool had_focus = impl->window && impl->window->isOpen() && impl->window->hasFocus();
    if (!impl->window) {
        impl->window = std::make_unique<sf::RenderWindow>();
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::VideoMode mode = fullscreen
                                   ? sf::VideoMode(desktop.width, desktop.height, 32)
                                   : sf::VideoMode(static_cast<unsigned int>(windowed_width),
                                                   static_cast<unsigned int>(windowed_height), 32);
    sf::RenderWindow& window = *impl->window;
    window.create(mode, window_title.c_str(),
                  fullscreen ? borderless::STYLE
                             : static_cast<sf::Uint32>(sf::Style::Titlebar | sf::Style::Resize),
                  sf::ContextSettings());
    ::Display* display = impl->connection.get();
    const sf::WindowHandle handle = window.getSystemHandle();
    tellProcessId(display, window);
    if (fullscreen) {
        window.setPosition(sf::Vector2i(0, 0));
        askForFullscreen(display, handle);
    } else {
        allowResizing(display, handle);
        // Without a window manager SFML would leave the bottom rows off a desktop
        // hardly taller than the window; the whole window goes on it, centred.
        const Area area = workArea(display, desktop);
        window.setPosition(sf::Vector2i(area.x + std::max(0, (area.width - windowed_width) / 2),
                                        area.y + std::max(0, (area.height - windowed_height) / 2)));
    }
    window.setMouseCursorVisible(false);
    window.setVerticalSyncEnabled(true);
    window.setKeyRepeatEnabled(key_repeat);
    // Each window has a context of its own, which may copy its back buffer or not.
    impl->copy_sub_buffer = window.setActive(true) ? choosePresentation() : nullptr;
    if (had_focus) {
        takeFocus(display, handle);
    }
    layOut(static_cast<int>(window.getSize().x), static_cast<int>(window.getSize().y));
}

void DisplayManager::layOut(int width, int height) {
    window_width = width;
    window_height = height;
    const int blocks = std::max(MIN_BLOCKS, std::min(width / BLOCK_WIDTH, height / BLOCK_HEIGHT));
    pixel_width = BLOCK_WIDTH * blocks;
    pixel_height = BLOCK_HEIGHT * blocks;
    grid_left = (width - pixel_width) / 2;
    grid_top = (height - pixel_height) / 2;
    if (!impl->window) {
        return;
    }
    // The view spans the grid in its own pixels; its viewport puts them on the window's
    // pixels between the bars, which nothing drawn reaches.
    sf::View view(
        sf::FloatRect(0, 0, static_cast<float>(pixel_width), static_cast<float>(pixel_height)));
    const auto share = [](int part, int whole) {
        return static_cast<float>(part) / static_cast<float>(whole);
    };
    view.setViewport(sf::FloatRect(share(grid_left, width), share(grid_top, height),
                                   share(pixel_width, width), share(pixel_height, height)));
    impl->window->setView(view);
    // The GL may size its buffers anew only as it shows a frame: a black one is shown
    // now, so that the next is drawn on buffers of the window's new size.
    impl->window->clear(sf::Color::Black);
    impl->window->display();
    impl->window->clear(sf::Color::Black);
    impl->batch.reset();
    impl->font = impl->loaded_font;
    impl->batch =
        std::make_unique<CharacterBatch>(impl->font, static_cast<unsigned int>(getCharacterSize()),
                                         sf::Vector2f(getCellWidth(), getCellHeight()));
    impl->batch->cleared(*impl->window, false);
    // Nothing shown belongs to the new grid, and the bars are not yet black on the screen.
    redrawInFull();
}

void DisplayManager::setWindowSize(int width, int height) {
    windowed_width = width;
    windowed_height = height;
}

void DisplayManager::setFullscreen(bool on) {
    if (!impl->window) {
        fullscreen = on;
        return;
    }
    if (on == fullscreen || !impl->window->isOpen()) {
        return;
    }
    fullscreen = on;
    openWindow();
}

void DisplayManager::windowResized(int width, int height) {
    if (!impl->window || width <= 0 || height <= 0 ||
        (width == window_width && height == window_height)) {
        return;
    }
    // The window comes back at this size from fullscreen.
    if (!fullscreen) {
        windowed_width = width;
        windowed_height = height;
    }
    layOut(width, height);
}

void DisplayManager::setKeyRepeatEnabled(bool enabled) {
    key_repeat = enabled;
    if (impl->window) {
        impl->window->setKeyRepeatEnabled(enabled);
    }
}

Vector DisplayManager::pixelToCell(int x, int y) const {
    return Vector(static_cast<float>(x - grid_left) / getCellWidth(),
                  static_cast<float>(y - grid_top) / getCellHeight());
}

void DisplayManager::shutDown() {
    if (impl->window) {
        // Whatever the server still has to say about a window that is gone must not
        // change how the program ends: the errors come in when SFML's connection and
        // ours close, at exit.
        XSetErrorHandler(noteLateXError);
        if (impl->connection) {
            XSync(impl->connection.get(), False);
        }
        impl->window->close();
    }
    if (impl->terminal) {
        impl->terminal->restore();
    }
    release();
    Manager::shutDown();
}

// Everything a start made goes, the X connections with the window and the font, so that
// the next start opens anew, on the display and in the mode it is then given.
void DisplayManager::release() {
    impl->batch.reset();
    impl->window.reset();
    impl->font = sf::Font();
    impl->loaded_font = sf::Font();
    impl->connection.reset();
    impl->watched = 0;
    impl->terminal_display.reset();
    impl->terminal.reset();
}

void DisplayManager::setPalette(Palette new_palette) {
    palette = new_palette;
    if (impl->terminal_display) {
        impl->terminal_display->setColorNumbers(TERMINAL_COLORS[static_cast<int>(palette)]);
    }
}

int DisplayManager::drawCharacter(Vector world_pos, char ch, Color color) {
    const Vector corner = WorldManager::getInstance().getView().getCorner();
    const float view_x = world_pos.x - corner.x;
    const float view_y = world_pos.y - corner.y;
    if (impl->terminal_display) {
        impl->terminal_display->draw(view_x, view_y, ch, color);
        return 0;
    }
    if (!impl->window) {
        impl->headless_drawing.draw(view_x, view_y, ch, color);
        return -1;
    }
    // The test is unsigned, so negative values keep the previous colour too.
    const auto index = static_cast<unsigned int>(color);
    if (index < std::size(COLORS[0])) {
        impl->fill_color = COLORS[static_cast<int>(palette)][index];
    }
    impl->batch->add(sf::Vector2f(getCellWidth() * view_x, getCellHeight() * view_y), ch,
                     impl->fill_color);
    return 0;
}

const CellGrid& DisplayManager::getHeadlessCells() const {
    return impl->headless_shown;
}

void DisplayManager::flush() {
    if (impl->window) {
        impl->batch->draw(*impl->window);
        impl->flushed = true;
    }
}

// The window's back buffer is not kept across display() by every GL, so a frame is
// never drawn over what display() left: a frame that repeats the one shown is skipped
// whole, present included, and the window goes on showing it. Where the GL can copy the
// back buffer to the window and keep it, a changed frame is drawn over the last one,
// whose ink the batch blackens first, instead of onto a cleared window: a clear of the
// whole window costs more than the rest of most frames. Anything that may have spoiled
// the picture, or drawing beside the characters, takes the first way: display(), and a
// clear for the next frame.
void DisplayManager::present() {
    if (impl->terminal_display) {
        impl->terminal_display->present();
        return;
    }
    if (headless) {
        impl->headless_shown = impl->headless_drawing;
        impl->headless_drawing.clear();
        return;
    }
    // A closed window has no handle to watch, and shows nothing.
    if (!impl->window || !impl->window->isOpen()) {
        return;
    }
    impl->noticeSpoiling();
    sf::RenderWindow& window = *impl->window;
    CharacterBatch& batch = *impl->batch;
    if (!impl->spoiled && !impl->flushed && batch.repeatsShown(window)) {
        batch.discard();
        return;
    }
    batch.draw(window);
    if (!impl->spoiled && !impl->flushed && impl->copy_sub_buffer != nullptr &&
        window.setActive(true)) {
        const sf::Vector2u size = window.getSize();
        impl->copy_sub_buffer(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0,
                              static_cast<int>(size.x), static_cast<int>(size.y));
        batch.keeps(window);
        return;
    }
    impl->window->display();
    impl->window->clear(sf::Color::Black);
    // Whatever else was drawn in a frame with a flush is not among its characters.
    batch.cleared(*impl->window, !impl->flushed);
    impl->flushed = false;
    impl->spoiled = false;
    impl->drawn_at = std::chrono::steady_clock::now();
}

void DisplayManager::redrawInFull() {
    impl->spoiled = true;
}

float DisplayManager::getCellWidth() const {
    return static_cast<float>(pixel_width) / static_cast<float>(columns);
}

float DisplayManager::getCellHeight() const {
    return static_cast<float>(pixel_height) / static_cast<float>(rows);
}

int DisplayManager::getCharacterSize() const {
    if (columns == 0 || rows == 0) {
        return 0;
    }
    return static_cast<int>(2 * std::min(getCellWidth(), getCellHeight()));
}

Terminal* DisplayManager::getTerminal() const {
    return impl->terminal.get();
}

sf::RenderWindow* DisplayWindow::of(const DisplayManager& display) {
    return display.impl->window.get();
}

bool DisplayWindow::copiesFrames(const DisplayManager& display) {
    return display.impl->copy_sub_buffer != nullptr;
}

}  // namespace tw
