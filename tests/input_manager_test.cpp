/*
 * Checks how SFML and X input becomes engine input: keys to engine key values, pointer pixels to
 * grid cells, and window events to actions on the game. The table and start-up tests need no
 * window, while the window tests send input with the xdotool command and poll the input manager
 * until Recorder objects have been handed the result. Delivery is not immediate, so a test waits
 * for a condition with a limit and checks afterwards what was recorded. The display, input, world
 * and game managers are shared by the whole process, so each window test starts the display before
 * the input manager, and shuts the world down before the display stops.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Constants.h"
#include "DemoRecorder.h"
#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "DisplayWindow.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "InputManager.h"
#include "Object.h"
#include "TestSupport.h"
#include "WindowInputSource.h"
#include "WorldManager.h"
#include "XServer.h"

// Xlib's macros clash with SFML's names, so it comes last.
#include <X11/Xlib.h>

namespace {

using tw::InputManager;
using tw::Key;
using tw::KeyAction;
using tw::MouseAction;
using tw::MouseButton;
using tw::Vector;

// The SFML side is a plain int, so the table can also hold values that are no key code at all,
// such as INT_MIN.
struct Translation {
    int sfml_key;
    Key key;
};

TEST(WindowInputSourceTranslateKey, MapsSfmlCodesAndRejectsTheRest) {
    // Picks the edges of each range as well as single keys: F12 is the last function key with an
    // engine value, so F13 must give NO_KEY. KeyCount and the two int limits prove that a code
    // outside SFML's range is turned away too.
    const Translation cases[] = {
        {sf::Keyboard::A, Key::A},
        {sf::Keyboard::Z, Key::Z},
        {sf::Keyboard::Num0, Key::DIGIT0},
        {sf::Keyboard::Num1, Key::DIGIT1},
        {sf::Keyboard::Num9, Key::DIGIT9},
        {sf::Keyboard::F1, Key::F1},
        {sf::Keyboard::F12, Key::F12},
        {sf::Keyboard::Tilde, Key::GRAVE},
        {sf::Keyboard::Hyphen, Key::HYPHEN},
        {sf::Keyboard::RShift, Key::RIGHT_SHIFT},
        {sf::Keyboard::Down, Key::DOWN_ARROW},
        {sf::Keyboard::Pause, Key::PAUSE},
        {sf::Keyboard::Space, Key::SPACE},
        {sf::Keyboard::F13, Key::NO_KEY},
        {sf::Keyboard::F15, Key::NO_KEY},
        {sf::Keyboard::Numpad0, Key::NO_KEY},
        {sf::Keyboard::Backspace, Key::NO_KEY},
        {sf::Keyboard::Delete, Key::NO_KEY},
        {sf::Keyboard::LAlt, Key::NO_KEY},
        {sf::Keyboard::Menu, Key::NO_KEY},
        {sf::Keyboard::Unknown, Key::NO_KEY},
        {sf::Keyboard::KeyCount, Key::NO_KEY},
        {INT_MIN, Key::NO_KEY},
        {INT_MAX, Key::NO_KEY},
    };
    for (const Translation& c : cases) {
        EXPECT_EQ(tw::WindowInputSource::translateKey(c.sfml_key), c.key)
            << "SFML key " << c.sfml_key;
    }
    // The loop compares enumerators only and would still pass if the engine's keys were
    // renumbered. This line pins the number itself.
    EXPECT_EQ(static_cast<int>(tw::WindowInputSource::translateKey(sf::Keyboard::A)), 31);
}

TEST(InputManagerStartUp, NeedsAStartedDisplay) {
    InputManager& input = InputManager::getInstance();
    EXPECT_EQ(input.getType(), "InputManager");
    // Holds only while no display is started in this process, so a test that starts one has to
    // stop it again.
    EXPECT_EQ(input.startUp(), -1);
    EXPECT_FALSE(input.isStarted());
    // Without a window both only return.
    input.pollInput();
    input.shutDown();
}

// What an object was handed, in order.
struct Received {
    std::string type;
    // Only the fields that belong to the entry's type carry meaning; the rest keep the defaults
    // set in eventHandler.
    Key key;
    KeyAction key_action;
    MouseAction mouse_action;
    MouseButton button;
    Vector position;
};

// Copies each event's values into a list the test can read after the event is gone. The tests
// create recorders with new and keep plain pointers to them.
class Recorder : public tw::Object {
public:
    int eventHandler(const tw::Event* event) override {
        // These defaults stay wherever the event has no such value. A mouse entry therefore reads
        // as NO_KEY and PRESSED, so the type has to be looked at before its key fields mean
        // anything.
        Received entry{event->getType(),       Key::NO_KEY, KeyAction::PRESSED, MouseAction::MOVED,
                       MouseButton::NO_BUTTON, Vector()};
        if (const auto* keyboard = dynamic_cast<const tw::EventKeyboard*>(event)) {
            entry.key = keyboard->getKey();
            entry.key_action = keyboard->getAction();
        } else if (const auto* mouse = dynamic_cast<const tw::EventMouse*>(event)) {
            entry.mouse_action = mouse->getAction();
            entry.button = mouse->getButton();
            entry.position = mouse->getPosition();
        }
        received.push_back(entry);
        return 1;
    }

    std::vector<Received> received;
};

bool isRelease(const Received& entry, Key key) {
    return entry.type == tw::EVENT_TYPE_KEYBOARD && entry.key == key &&
           entry.key_action == KeyAction::RELEASED;
}

// Real input through the X server's XTEST extension, to a focused engine window.
class InputWindowTest : public testing::Test {
protected:
    // The order matters: input.startUp() gives -1 without a started display, and the window handle
    // exists only once the display is up. The recorders come before the first poll, so they are
    // there for everything polled.
    void SetUp() override {
        // A skip leaves SetUp at once and the test body is not run, but GoogleTest still calls
        // TearDown.
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "DISPLAY is not set";
        }
        // Typed keys need the keyboard focus, which no other test may take meanwhile.
        ASSERT_FALSE(tw_test::privateDisplay().display().empty());
        tw_test::installFont(dir);
        ASSERT_EQ(tw::DisplayManager::getInstance().startUp(), 0);
        ASSERT_EQ(input.startUp(), 0);
        window = tw::DisplayWindow::of(tw::DisplayManager::getInstance());
        window_id = std::to_string(window->getSystemHandle());
        first = new Recorder;
        second = new Recorder;
        xdotool("windowfocus --sync " + window_id);
        // The condition never holds, so this is ten plain polls over about 100 ms, which take in
        // what starting and focusing the window caused before the test sends its own input.
        pollUntil([] { return false; }, 10);
    }

    // Runs after a skipped or failed SetUp as well, so both calls must cope with managers that
    // were never started.
    void TearDown() override {
        tw::WorldManager::getInstance().shutDown();
        tw_test::stopDisplay();
    }

    // Waits for the command to end, so commands reach the X server in the order they are called. A
    // failure is fatal for this helper only: ASSERT returns from here, and the caller goes on with
    // its next line.
    static void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    // Polls frame by frame until done() holds, for at most the given number of frames.
    void pollUntil(const std::function<bool()>& done, int frames = 300) {
        // The condition is tested before each poll, so nothing is polled once it holds. 300 frames
        // of 10 ms give a limit of at least 3 seconds; running out of frames is no failure here,
        // so callers check the result themselves.
        for (int frame = 0; frame < frames && !done(); ++frame) {
            input.pollInput();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void pollUntilReleased(Key key) {
        // Looks only at the newest entry, and only between polls. The awaited release must
        // therefore be the last input sent, because an event behind it in the same poll would hide
        // it and the wait would run to its limit.
        pollUntil([this, key] {
            return !first->received.empty() && isRelease(first->received.back(), key);
        });
    }

    InputManager& input = InputManager::getInstance();
    tw_test::ScratchDir dir;
    // The pointer is still used after a fullscreen switch, but the id below goes stale then and
    // has to be read again, as switchWith does.
    sf::RenderWindow* window = nullptr;
    std::string window_id;
    // Two recorders, so that a test can tell delivery to every object from delivery to one.
    Recorder* first = nullptr;
    Recorder* second = nullptr;
};

struct KeyCase {
    const char* name;  // xdotool's key name
    Key key;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter in
// messages, where it would otherwise print raw bytes.
void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.name;
}

class KeyPressTest : public InputWindowTest, public testing::WithParamInterface<KeyCase> {};

// A key may repeat between keydown and keyup, so the number of presses is left open: every entry
// but the last must be a press of the key, and the last its release.
TEST_P(KeyPressTest, ReachesEveryObjectPressedThenReleased) {
    const KeyCase& key = GetParam();
    xdotool(std::string("keydown ") + key.name);
    xdotool(std::string("keyup ") + key.name);
    pollUntilReleased(key.key);

    const std::vector<Received>& events = first->received;
    ASSERT_GE(events.size(), 2u);
    // Stops before the last entry, the release. With two entries only index 0 is checked; writing
    // i + 1 rather than size() - 1 keeps the unsigned arithmetic from wrapping on an empty list.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].type, tw::EVENT_TYPE_KEYBOARD);
        EXPECT_EQ(events[i].key, key.key);
        EXPECT_EQ(events[i].key_action, KeyAction::PRESSED);
    }
    EXPECT_TRUE(isRelease(events.back(), key.key));
    ASSERT_EQ(second->received.size(), events.size());
    EXPECT_TRUE(isRelease(second->received.back(), key.key));
}

// BackSpace and Alt_L have no engine key, yet their events must still arrive, carrying NO_KEY.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPressTest,
                         testing::Values(KeyCase{"a", Key::A}, KeyCase{"0", Key::DIGIT0},
                                         KeyCase{"1", Key::DIGIT1}, KeyCase{"F12", Key::F12},
                                         KeyCase{"space", Key::SPACE},
                                         KeyCase{"Escape", Key::ESCAPE}, KeyCase{"c", Key::C},
                                         KeyCase{"BackSpace", Key::NO_KEY},
                                         KeyCase{"Alt_L", Key::NO_KEY}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // Test names may hold only letters, digits and underscores, which the
                             // xdotool names listed here do.
                             return std::string("Key_") + info.param.name;
                         });

TEST_F(InputWindowTest, HeldKeyRepeatsItsPress) {
    xdotool("keydown space");
    const auto presses = [this] {
        int count = 0;
        for (const Received& entry : first->received) {
            count += entry.key_action == KeyAction::PRESSED ? 1 : 0;
        }
        return count;
    };
    // Three presses are the first one and two repeats, all before any keyup is sent.
    pollUntil([&presses] { return presses() >= 3; });
    xdotool("keyup space");
    pollUntilReleased(Key::SPACE);
    EXPECT_GE(presses(), 3);
    EXPECT_TRUE(isRelease(first->received.back(), Key::SPACE));
}

// The server's key repeat sends release-press pairs, whose releases SFML hides only when
// their presses have come in already: tests that count releases turn it off.
void serverKeyRepeat(bool on) {
    // Uses a connection of its own, but the setting belongs to the server and outlives it. A test
    // that turns repeat off must turn it on again for those that follow.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Only the fields named in the mask passed to XChangeKeyboardControl are read, so the others
    // may stay unset.
    XKeyboardControl control;
    control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(display, KBAutoRepeatMode, &control);
    // Closing also sends the buffered request; without that it might never leave this process.
    XCloseDisplay(display);
}

int countOf(const std::vector<Received>& events, Key key, KeyAction action) {
    int count = 0;
    for (const Received& entry : events) {
        // The type is compared too, since a mouse entry holds NO_KEY and PRESSED by default and
        // would otherwise count as a press of NO_KEY.
        count +=
            entry.type == tw::EVENT_TYPE_KEYBOARD && entry.key == key && entry.key_action == action
                ? 1
                : 0;
    }
    return count;
}

// The window's own keys: F11 and Alt+Enter switch fullscreen on and off again, and
// neither objects nor the recording see them.
class WindowKeyTest : public InputWindowTest, public testing::WithParamInterface<const char*> {
protected:
    // Sends the keys and polls until the window has switched; then types into the new one.
    void switchWith(const std::string& keys, bool fullscreen) {
        xdotool("key " + keys);
        pollUntil([fullscreen] {
            return tw::DisplayManager::getInstance().isFullscreen() == fullscreen;
        });
        ASSERT_EQ(tw::DisplayManager::getInstance().isFullscreen(), fullscreen);
        // The switch makes a new window with a new handle, and keys typed before it has the focus
        // would not reach it. The assertion above keeps the old window's handle from being taken
        // for the new one.
        window_id = std::to_string(window->getSystemHandle());
        xdotool("windowfocus --sync " + window_id);
    }
};

TEST_P(WindowKeyTest, SwitchFullscreenAndReachNoObject) {
    tw::DemoRecorder recorder;
    const std::string demo = dir.path() + "/keys.demo";
    ASSERT_EQ(recorder.open(demo), 0);
    input.setRecorder(&recorder);
    // Read before the switch, as the size that the fullscreen window has to fill.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();

    switchWith(GetParam(), true);
    EXPECT_EQ(window->getSize(), sf::Vector2u(desktop.width, desktop.height));
    switchWith(GetParam(), false);
    EXPECT_EQ(window->getSize(), sf::Vector2u(1024, 768));
    // The new window takes keys as the first did.
    xdotool("key z");
    pollUntilReleased(Key::Z);
    // The input manager was given a pointer to a local recorder, so it has to let go of it before
    // the recording is finished and the recorder goes out of scope.
    input.setRecorder(nullptr);
    recorder.finish(1);

    // Alt included: it went with Enter.
    for (const Received& entry : first->received) {
        EXPECT_EQ(entry.key, Key::Z)
            << "key " << static_cast<int>(entry.key) << " reached an object";
    }
    EXPECT_EQ(countOf(first->received, Key::Z, KeyAction::PRESSED), 1);
    const std::string recorded = tw_test::readFile(demo);
    EXPECT_EQ(recorded.find("f11"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("enter"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("none"), std::string::npos) << recorded;
    // Shows that the recording was running, without which the missing F11 and Enter above would
    // prove nothing.
    EXPECT_NE(recorded.find("key released z"), std::string::npos) << recorded;
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeyTest, testing::Values("F11", "alt+Return"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Named by position because the plus sign in "alt+Return" is not
                             // allowed in a test name. A third value would need a name of its own
                             // here, or two tests would be called AltEnter.
                             return info.index == 0 ? "F11" : "AltEnter";
                         });

// Enter alone is the game's key as before.
TEST_F(InputWindowTest, EnterWithoutAltReachesObjects) {
    xdotool("key Return");
    pollUntilReleased(Key::ENTER);
    EXPECT_FALSE(tw::DisplayManager::getInstance().isFullscreen());
    EXPECT_EQ(countOf(first->received, Key::ENTER, KeyAction::PRESSED), 1);
}

// Alt with a key other than Enter reaches the objects as it was typed: Alt first.
TEST_F(InputWindowTest, AltWithAnotherKeyReachesObjectsInOrder) {
    serverKeyRepeat(false);
    // One command for the whole sequence, so Alt is down while a is pressed and released.
    xdotool("keydown Alt_L key a keyup Alt_L");
    // Alt has no engine key, so its release arrives as NO_KEY; it is the last input sent.
    pollUntilReleased(Key::NO_KEY);
    serverKeyRepeat(true);
    std::vector<std::pair<Key, KeyAction>> keys;
    for (const Received& entry : first->received) {
        keys.emplace_back(entry.key, entry.key_action);
    }
    const std::vector<std::pair<Key, KeyAction>> typed = {{Key::NO_KEY, KeyAction::PRESSED},
                                                          {Key::A, KeyAction::PRESSED},
                                                          {Key::A, KeyAction::RELEASED},
                                                          {Key::NO_KEY, KeyAction::RELEASED}};
    EXPECT_EQ(keys, typed);
}

// A key held while the window is made anew is released once for the objects, whether
// the new window sees its release or the key is let go elsewhere.
class HeldAcrossTest : public WindowKeyTest {};

TEST_P(HeldAcrossTest, IsReleasedOnce) {
    // The parameter says where the key is let go. WindowKeyTest is the base only for switchWith,
    // which is given its keys as an argument and does not read the parameter.
    const bool elsewhere = std::string(GetParam()) == "elsewhere";
    serverKeyRepeat(false);
    xdotool("keydown space");
    // The press must have reached the objects before the switch, or there would be no held key for
    // them to see released.
    pollUntil([this] { return countOf(first->received, Key::SPACE, KeyAction::PRESSED) > 0; });
    switchWith("F11", true);
    // Declared outside the branch so that the second window stays open, and keeps the focus, until
    // the test ends. In the "here" case it is never created.
    sf::Window other;
    if (elsewhere) {
        other.create(sf::VideoMode(100, 100), "elsewhere");
        xdotool("windowfocus --sync " + std::to_string(other.getSystemHandle()));
    }
    xdotool("keyup space");
    pollUntilReleased(Key::SPACE);
    // Time for a second release to come, if one were to.
    for (int frame = 0; frame < 10; ++frame) {
        input.pollInput();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Put back ahead of the checks, so the server's setting does not depend on their outcome.
    serverKeyRepeat(true);
    EXPECT_EQ(countOf(first->received, Key::SPACE, KeyAction::PRESSED), 1);
    EXPECT_EQ(countOf(first->received, Key::SPACE, KeyAction::RELEASED), 1);
}

INSTANTIATE_TEST_SUITE_P(Where, HeldAcrossTest, testing::Values("here", "elsewhere"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The new window repeats a held key's press, as the first did while the input manager runs.
TEST_F(WindowKeyTest, KeyRepeatOutlivesTheWindow) {
    // Switches before the key goes down, so each press counted below comes from the new window. As
    // a TEST_F this has no parameter and must not call GetParam, although its fixture has the
    // interface.
    switchWith("F11", true);
    xdotool("keydown space");
    pollUntil([this] { return countOf(first->received, Key::SPACE, KeyAction::PRESSED) >= 3; });
    xdotool("keyup space");
    pollUntilReleased(Key::SPACE);
    EXPECT_GE(countOf(first->received, Key::SPACE, KeyAction::PRESSED), 3);
}

struct MouseCase {
    int x, y;    // window pixels
    int button;  // X button number for a click, 0 for a plain move
    MouseAction action;
    MouseButton expected_button;
    Vector cells;
};

void PrintTo(const MouseCase& mouse, std::ostream* out) {
    *out << "button " << mouse.button << " at (" << mouse.x << ", " << mouse.y << ")";
}

class MouseTest : public InputWindowTest, public testing::WithParamInterface<MouseCase> {};

// A key sent after the mouse marks the end of its events: X delivers in order.
TEST_P(MouseTest, GivesPositionsInCells) {
    const MouseCase& mouse = GetParam();
    // Start elsewhere, so the move to the target is a real motion.
    xdotool("mousemove --window " + window_id + " 300 300");
    xdotool("mousemove --window " + window_id + " " + std::to_string(mouse.x) + " " +
            std::to_string(mouse.y));
    if (mouse.button != 0) {
        xdotool("click " + std::to_string(mouse.button));
    }
    xdotool("key z");
    pollUntilReleased(Key::Z);

    // Keeps the last mouse entry because earlier ones are expected: the move to 300, 300, and for
    // a click the move to the target ahead of the press. The pointer into the list stays valid
    // since nothing is polled after this.
    const Received* last_mouse = nullptr;
    for (const Received& entry : first->received) {
        if (entry.type == tw::EVENT_TYPE_MOUSE) {
            last_mouse = &entry;
        }
    }
    ASSERT_NE(last_mouse, nullptr);
    EXPECT_EQ(last_mouse->mouse_action, mouse.action);
    EXPECT_EQ(last_mouse->button, mouse.expected_button);
    EXPECT_EQ(last_mouse->position, mouse.cells)
        << last_mouse->position.x << ", " << last_mouse->position.y;
}

// The window is 1024 by 768 pixels for 80 by 24 cells, so a cell is 12.8 by 32 pixels. Pixel 640,
// 384 gives 640 / 12.8 = 50 and 384 / 32 = 12, while 13, 33 gives 1.015625 and 1.03125: positions
// keep their fraction and are not rounded to whole cells.
INSTANTIATE_TEST_SUITE_P(
    Mouse, MouseTest,
    testing::Values(
        MouseCase{640, 384, 0, MouseAction::MOVED, MouseButton::NO_BUTTON, Vector(50, 12)},
        MouseCase{13, 33, 0, MouseAction::MOVED, MouseButton::NO_BUTTON,
                  Vector(1.015625f, 1.03125f)},
        // The release that follows a click is not delivered.
        MouseCase{0, 0, 3, MouseAction::PRESSED, MouseButton::RIGHT, Vector(0, 0)},
        MouseCase{64, 32, 1, MouseAction::PRESSED, MouseButton::LEFT, Vector(5, 1)},
        MouseCase{64, 64, 2, MouseAction::PRESSED, MouseButton::MIDDLE, Vector(5, 2)},
        // X button 8 is SFML's first extra button, which has no engine value.
        MouseCase{640, 384, 8, MouseAction::PRESSED, MouseButton::NO_BUTTON, Vector(50, 12)}),
    [](const testing::TestParamInfo<MouseCase>& info) {
        return "Mouse" + std::to_string(info.index);
    });

// The pointer over the grid at other sizes, and over the bars beside it: the cell under
// it, or a position outside the grid. On a desktop of its own, as large as the largest.
struct SizedMouse {
    const char* name;
    bool fullscreen;
    sf::Vector2u window;
};

void PrintTo(const SizedMouse& size, std::ostream* out) {
    *out << size.name;
}

class SizedMouseTest : public testing::TestWithParam<SizedMouse> {
protected:
    // Also runs where the body returned early, in which case no display was started.
    void TearDown() override { tw_test::stopDisplay(); }
};

TEST_P(SizedMouseTest, GivesTheCellUnderThePointerAndOutsideInTheBars) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "DISPLAY is not set";
    }
    // SFML keeps its first X display for the process: the desktop's must be the first.
    if (!tw_test::inAProcessOfItsOwn()) {
        return;
    }
    const SizedMouse& size = GetParam();
    // Static, so the server lives until the process ends. A local one would be gone when the body
    // returns, before TearDown stops the display that is connected to it.
    static const tw_test::XServer server(tw_test::XServer::Reset::Never, "1920x1080");
    ASSERT_FALSE(server.display().empty());
    server.makeDefault();
    tw_test::ScratchDir dir;
    tw_test::installFont(dir);
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    // Mode and size are set before startUp, so the window is opened with them rather than changed
    // later.
    display.setFullscreen(size.fullscreen);
    display.setWindowSize(static_cast<int>(size.window.x), static_cast<int>(size.window.y));
    ASSERT_EQ(display.startUp(), 0);
    InputManager& input = InputManager::getInstance();
    ASSERT_EQ(input.startUp(), 0);
    auto* object = new Recorder;
    const std::string id = std::to_string(tw::DisplayWindow::of(display)->getSystemHandle());
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id).c_str()), 0);

    const int left = display.getGridLeft();
    const int top = display.getGridTop();
    // Right and bottom are the last pixels inside the grid, hence the - 1.
    const int right = left + display.getPixelWidth() - 1;
    const int bottom = top + display.getPixelHeight() - 1;
    struct Point {
        int x, y;
        // The cell under the pointer; -1 or 80 and 24 where it is beside the grid.
        int column, row;
    };
    // The centre and the four corner pixels, which must fall in the outermost cells. For a grid
    // 960 pixels wide from pixel 0, right is 959 and the centre (0 + 959 + 1) / 2 = 480, which is
    // 40 cells of 12 pixels.
    std::vector<Point> points = {{(left + right + 1) / 2, (top + bottom + 1) / 2, 40, 12},
                                 {left, top, 0, 0},
                                 {right, top, 79, 0},
                                 {left, bottom, 0, 23},
                                 {right, bottom, 79, 23}};
    // Bars at the sides: one point halfway into each. With left at 240 and a grid 1440 wide, right
    // is 1679 and the points lie at x 120 and 1680 + 120 = 1800.
    if (left > 0) {
        points.push_back({left / 2, top, -1, 0});
        points.push_back({right + 1 + left / 2, bottom, 80, 23});
    }
    // The same above and below the grid. If the grid fills the window, neither branch adds a point
    // and only the five inside are tried.
    if (top > 0) {
        points.push_back({left, top / 2, 0, -1});
        points.push_back({right, bottom + 1 + top / 2, 79, 24});
    }
    for (const Point& point : points) {
        // Without this the previous point's key release would end the wait at once, and its motion
        // could be taken for this one's.
        object->received.clear();
        // The key z follows the motion in the same command, so its release marks that the motion
        // has been delivered.
        ASSERT_EQ(std::system(("xdotool mousemove --window " + id + " " + std::to_string(point.x) +
                               " " + std::to_string(point.y) + " key z")
                                  .c_str()),
                  0);
        for (int frame = 0; frame < 300; ++frame) {
            input.pollInput();
            if (!object->received.empty() && isRelease(object->received.back(), Key::Z)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const Received* moved = nullptr;
        for (const Received& entry : object->received) {
            moved = entry.type == tw::EVENT_TYPE_MOUSE ? &entry : moved;
        }
        ASSERT_NE(moved, nullptr) << "no motion to (" << point.x << ", " << point.y << ")";
        // The sign is tested first because the cast cuts toward zero and would turn -0.5 into cell
        // 0. Past the far edge the result is capped at the count: of 80 columns, 79.9 gives 79 and
        // 85.3 gives 80.
        const auto cellOf = [](float at, int count) {
            return at < 0 ? -1 : std::min(static_cast<int>(at), count);
        };
        EXPECT_EQ(cellOf(moved->position.x, 80), point.column)
            << "(" << point.x << ", " << point.y << ") gives " << moved->position.x;
        EXPECT_EQ(cellOf(moved->position.y, 24), point.row)
            << "(" << point.x << ", " << point.y << ") gives " << moved->position.y;
    }
    // Asks the display directly, without an event, and expects the exact corner between the middle
    // cells.
    EXPECT_EQ(display.pixelToCell((left + right + 1) / 2, (top + bottom + 1) / 2), Vector(40, 12));
    // Done in the body, as TearDown of this fixture only stops the display and the world has to go
    // first.
    tw::WorldManager::getInstance().shutDown();
}

// The three differ in shape: 1920 by 1080 is wider than 4 to 3, 1024 by 900 is taller, and 960 by
// 720 is exactly 4 to 3. The test takes the edges from the display and so does not fix how wide
// the bars are.
INSTANTIATE_TEST_SUITE_P(Sizes, SizedMouseTest,
                         testing::Values(SizedMouse{"fullscreen", true, {0, 0}},
                                         SizedMouse{"tall", false, {1024, 900}},
                                         SizedMouse{"small", false, {960, 720}}),
                         [](const testing::TestParamInfo<SizedMouse>& info) {
                             return std::string(info.param.name);
                         });

// The request a window manager sends when the player closes the window.
void requestClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Starts from zero, so the data words not set below are sent as 0.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 tells X that the data is a list of longs, so it is filled through data.l: first
    // the protocol asked for, then the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask X hands the event to the client that created the window, here the
    // engine's own connection, whatever events that client selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

TEST_F(InputWindowTest, CloseRequestEndsTheGame) {
    tw::GameManager& game = tw::GameManager::getInstance();
    // The flag belongs to the whole process. Were it already set, the wait below would end at once
    // and the test would pass without the request having done anything.
    ASSERT_FALSE(game.getGameOver());
    requestClose(window->getSystemHandle());
    pollUntil([&game] { return game.getGameOver(); });
    EXPECT_TRUE(game.getGameOver());
    // The request acts on the game alone; no object is handed an event for it.
    EXPECT_TRUE(first->received.empty());
}

}  // namespace
