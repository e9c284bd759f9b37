#include "WindowBackend.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "CharacterBatch.h"
#include "ColorRgb.h"
#include "FontFile.h"
#include "LogManager.h"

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
    width = std::max(GridShape::MIN_WIDTH, static_cast<int>(width * scale));
    height = std::max(GridShape::MIN_HEIGHT, static_cast<int>(height * scale));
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
    hints->min_width = GridShape::MIN_WIDTH;
    hints->min_height = GridShape::MIN_HEIGHT;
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

struct WindowBackend::State {
    // SFML aborts the whole process when it cannot reach the X server, so a connection of
    // our own is made first, and kept for the back end's life: a server started without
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
    LayOut lay_out;
    GridLayout layout;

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

void WindowBackend::State::noticeSpoiling() {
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

WindowBackend::WindowBackend(DisplaySettings settings)
    : settings(std::move(settings)), state(std::make_unique<State>()) {}
WindowBackend::~WindowBackend() = default;

int WindowBackend::open(const LayOut& lay_out) {
    state->lay_out = lay_out;
    state->connection.reset(XOpenDisplay(nullptr));
    if (!state->connection) {
        std::printf("ERROR in DisplayManager.startUp(): cannot open the X display.\n");
        return -1;
    }
    const Area area = workArea(state->connection.get(), sf::VideoMode::getDesktopMode());
    if (settings.width > 0 && settings.height > 0) {
        fitToWorkArea(settings.width, settings.height, area);
    } else {
        // The default window unless the desktop cannot hold it with a title bar; then the
        // largest of its shape that it can.
        const int height = area.height - TITLE_BAR_ROOM;
        const int blocks =
            std::min({GridShape::DEFAULT_WIDTH / GridShape::BLOCK_WIDTH,
                      area.width / GridShape::BLOCK_WIDTH, height / GridShape::BLOCK_HEIGHT});
        settings.width = GridShape::BLOCK_WIDTH * std::max(blocks, GridShape::MIN_BLOCKS);
        settings.height = GridShape::BLOCK_HEIGHT * std::max(blocks, GridShape::MIN_BLOCKS);
    }
    // The grid of the window to come gives the size the font is checked at.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const GridLayout planned =
        lay_out(settings.fullscreen ? static_cast<int>(desktop.width) : settings.width,
                settings.fullscreen ? static_cast<int>(desktop.height) : settings.height);
    const bool font_loaded = FontFile::load(state->loaded_font, settings.font_file,
                                            static_cast<unsigned int>(planned.character_size));
    openWindow();
    if (!font_loaded) {
        std::printf("ERROR in DisplayManager.startUp(): openFromFile() failed.\n");
        return -1;
    }
    return 0;
}

void WindowBackend::openWindow() {
    const bool had_focus = state->window && state->window->isOpen() && state->window->hasFocus();
    if (!state->window) {
        state->window = std::make_unique<sf::RenderWindow>();
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::VideoMode mode = settings.fullscreen
                                   ? sf::VideoMode(desktop.width, desktop.height, 32)
                                   : sf::VideoMode(static_cast<unsigned int>(settings.width),
                                                   static_cast<unsigned int>(settings.height), 32);
    sf::RenderWindow& window = *state->window;
    window.create(mode, settings.title.c_str(),
                  settings.fullscreen
                      ? borderless::STYLE
                      : static_cast<sf::Uint32>(sf::Style::Titlebar | sf::Style::Resize),
                  sf::ContextSettings());
    ::Display* display = state->connection.get();
    const sf::WindowHandle handle = window.getSystemHandle();
    tellProcessId(display, window);
    if (settings.fullscreen) {
        window.setPosition(sf::Vector2i(0, 0));
        askForFullscreen(display, handle);
    } else {
        allowResizing(display, handle);
        // Without a window manager SFML would leave the bottom rows off a desktop
        // hardly taller than the window; the whole window goes on it, centred.
        const Area area = workArea(display, desktop);
        window.setPosition(sf::Vector2i(area.x + std::max(0, (area.width - settings.width) / 2),
                                        area.y + std::max(0, (area.height - settings.height) / 2)));
    }
    window.setMouseCursorVisible(false);
    window.setVerticalSyncEnabled(true);
    window.setKeyRepeatEnabled(settings.key_repeat);
    // Each window has a context of its own, which may copy its back buffer or not.
    state->copy_sub_buffer = window.setActive(true) ? choosePresentation() : nullptr;
    if (had_focus) {
        takeFocus(display, handle);
    }
    layOut(static_cast<int>(window.getSize().x), static_cast<int>(window.getSize().y), true);
}

void WindowBackend::layOut(int width, int height, bool just_made) {
    const GridLayout& layout = state->layout = state->lay_out(width, height);
    // The view spans the grid in its own pixels; its viewport puts them on the window's
    // pixels between the bars, which nothing drawn reaches.
    sf::View view(sf::FloatRect(0, 0, static_cast<float>(layout.pixel_width),
                                static_cast<float>(layout.pixel_height)));
    const auto share = [](int part, int whole) {
        return static_cast<float>(part) / static_cast<float>(whole);
    };
    view.setViewport(sf::FloatRect(share(layout.left, width), share(layout.top, height),
                                   share(layout.pixel_width, width),
                                   share(layout.pixel_height, height)));
    sf::RenderWindow& window = *state->window;
    window.setView(view);
    // The GL may size a resized window's buffers anew only as it shows a frame: a black
    // one is shown now, so that the next is drawn on buffers of the window's new size. A
    // window just made has them already, and the start shows its first frame sooner.
    window.clear(sf::Color::Black);
    if (!just_made) {
        window.display();
        window.clear(sf::Color::Black);
    }
    state->batch.reset();
    state->font = state->loaded_font;
    state->batch = std::make_unique<CharacterBatch>(
        state->font, static_cast<unsigned int>(layout.character_size),
        sf::Vector2f(layout.cell_width, layout.cell_height));
    state->batch->cleared(window, false);
    // Nothing shown belongs to the new grid, and the bars are not yet black on the screen.
    redrawInFull();
}

void WindowBackend::close() {
    if (state->window) {
        // Whatever the server still has to say about a window that is gone must not
        // change how the program ends: the errors come in when SFML's connection and
        // ours close, at exit.
        XSetErrorHandler(noteLateXError);
        if (state->connection) {
            XSync(state->connection.get(), False);
        }
        state->window->close();
    }
    // The window, the fonts and then the connection, in the order they were made.
    state = std::make_unique<State>();
}

bool WindowBackend::setFullscreen(bool on) {
    // Without a window, the next one opens in the mode asked for.
    if (!state->window || on == settings.fullscreen) {
        settings.fullscreen = on;
        return true;
    }
    if (!state->window->isOpen()) {
        return false;
    }
    settings.fullscreen = on;
    openWindow();
    return true;
}

void WindowBackend::resized(int width, int height) {
    if (!state->window || width <= 0 || height <= 0 ||
        (width == state->layout.window_width && height == state->layout.window_height)) {
        return;
    }
    // The window comes back at this size from fullscreen.
    if (!settings.fullscreen) {
        settings.width = width;
        settings.height = height;
    }
    layOut(width, height, false);
}

void WindowBackend::setKeyRepeatEnabled(bool enabled) {
    settings.key_repeat = enabled;
    if (state->window) {
        state->window->setKeyRepeatEnabled(enabled);
    }
}

int WindowBackend::draw(Vector, Vector pixel, char ch, Color color) {
    if (!state->window) {
        return -1;
    }
    const Rgb rgb = colorRgb(palette, color);
    state->batch->add(sf::Vector2f(pixel.x, pixel.y), ch, sf::Color(rgb.red, rgb.green, rgb.blue));
    return 0;
}

void WindowBackend::flush() {
    if (state->window) {
        state->batch->draw(*state->window);
        state->flushed = true;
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
void WindowBackend::present() {
    // A closed window has no handle to watch, and shows nothing.
    if (!state->window || !state->window->isOpen()) {
        return;
    }
    state->noticeSpoiling();
    sf::RenderWindow& window = *state->window;
    CharacterBatch& batch = *state->batch;
    if (!state->spoiled && !state->flushed && batch.repeatsShown(window)) {
        batch.discard();
        return;
    }
    batch.draw(window);
    if (!state->spoiled && !state->flushed && state->copy_sub_buffer != nullptr &&
        window.setActive(true)) {
        const sf::Vector2u size = window.getSize();
        state->copy_sub_buffer(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0,
                               static_cast<int>(size.x), static_cast<int>(size.y));
        batch.keeps(window);
        return;
    }
    window.display();
    window.clear(sf::Color::Black);
    // Whatever else was drawn in a frame with a flush is not among its characters.
    batch.cleared(window, !state->flushed);
    state->flushed = false;
    state->spoiled = false;
    state->drawn_at = std::chrono::steady_clock::now();
}

void WindowBackend::redrawInFull() {
    state->spoiled = true;
}

sf::RenderWindow* WindowBackend::window() const {
    return state->window.get();
}

bool WindowBackend::copiesFrames() const {
    return state->copy_sub_buffer != nullptr;
}

}  // namespace tw
