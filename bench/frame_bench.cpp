// Whole-process CPU per frame of the game's screens and of game frames early, late and
// at their heaviest, each next to floors measured in the same run on the same window:
// the empty frame (clear and display) and the frame's own glyphs drawn as one prebuilt
// vertex array, tight around their ink and, the padded floor, with sf::Text's pixel
// around them. A frame is the game loop's own, GameManager::runFrame. Every frame shows
// the scene as it was built: the pieces whose step would move them, count them down or
// add scenery stand still, but for what moves in play: the swinging crate sweeps and a
// late game's tower and scenery scroll, a sub-pixel step every frame, so that no game
// frame repeats the one before. Every frame of every way is paced to the game's 33 ms,
// as the game runs.
// The heaviest game frame is measured once more fullscreen, at the desktop's size, where
// the cells, the glyphs and so the pixels drawn are larger.
// Runs on an Xvfb of its own, pinned to two CPUs with LP_NUM_THREADS=2 and silent
// audio. frame_bench [frames per figure, 300 by default] [one frame's name, or ""]
// [the desktop, 1920x1080 by default]. The main thread's own share of the frame is
// shown too; the rest is the GL's threads.
#include <sched.h>
#include <sys/resource.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Assets.h"
#include "Audio.h"
#include "BackgroundObject.h"
#include "Constants.h"
#include "Crate.h"
#include "CreditsScreen.h"
#include "DisplayManager.h"
#include "DisplayWindow.h"
#include "Event.h"
#include "FastScrollBar.h"
#include "Frame.h"
#include "GameController.h"
#include "GameEnd.h"
#include "GameManager.h"
#include "GameStart.h"
#include "Modifier.h"
#include "Points.h"
#include "PrizeScreen.h"
#include "ResourceManager.h"
#include "Retries.h"
#include "Sprite.h"
#include "TestSupport.h"
#include "TowerBase.h"
#include "Warning.h"
#include "Window.h"
#include "WorldManager.h"
#include "XServer.h"

namespace {

namespace fs = std::filesystem;

// The characters an object draws, as glyph quads at their cells: tight around each
// glyph's ink, and as sf::Text draws them, with a pixel of the page around each, which
// the batch keeps as the picture must stay the same. At the display's cell size then.
class GlyphFloor {
public:
    explicit GlyphFloor(const sf::Font& font)
        : font(font),
          size(static_cast<unsigned int>(tw::DisplayManager::getInstance().getCharacterSize())),
          cell(tw::DisplayManager::getInstance().getCellWidth(),
               tw::DisplayManager::getInstance().getCellHeight()) {}

    void addSprite(const tw::Object& object) {
        const tw::Sprite* sprite = object.getAnimation().getSprite();
        const tw::Frame* frame = sprite->frameAt(object.getAnimation().getIndex());
        const tw::Vector corner =
            object.getPosition() + tw::Vector(-static_cast<float>(frame->getWidth() / 2),
                                              -static_cast<float>(frame->getHeight() / 2));
        for (int r = 0; r < frame->getHeight(); r++) {
            for (int c = 0; c < frame->getWidth(); c++) {
                add(corner + tw::Vector(static_cast<float>(c), static_cast<float>(r)),
                    frame->getCharacters()[static_cast<std::size_t>(r * frame->getWidth() + c)]);
            }
        }
    }

    void addText(const tw::ViewObject& view) {
        const std::string text = view.getLabel() + " " + std::to_string(view.getValue());
        const float first = view.getPosition().x - static_cast<float>(text.size() / 2);
        for (std::size_t i = 0; i < text.size(); i++) {
            add(tw::Vector(first + static_cast<float>(i), view.getPosition().y), text[i]);
        }
    }

    void add(tw::Vector at, char ch) {
        if (ch == ' ') {
            return;
        }
        const sf::Glyph& glyph = font.getGlyph(static_cast<unsigned char>(ch), size, true);
        for (const bool padded : {false, true}) {
            const float pad = padded ? 1.0f : 0.0f;
            const float left = at.x * cell.x + glyph.bounds.left - pad;
            const float top = at.y * cell.y + static_cast<float>(size) + glyph.bounds.top - pad;
            const float right = left + glyph.bounds.width + 2 * pad;
            const float bottom = top + glyph.bounds.height + 2 * pad;
            const sf::IntRect& rect = glyph.textureRect;
            const float u1 = static_cast<float>(rect.left) - pad;
            const float v1 = static_cast<float>(rect.top) - pad;
            const float u2 = static_cast<float>(rect.left + rect.width) + pad;
            const float v2 = static_cast<float>(rect.top + rect.height) + pad;
            for (const auto& [x, y, u, v] : {std::array<float, 4>{left, top, u1, v1},
                                             {right, top, u2, v1},
                                             {left, bottom, u1, v2},
                                             {left, bottom, u1, v2},
                                             {right, top, u2, v1},
                                             {right, bottom, u2, v2}}) {
                vertices[padded].emplace_back(sf::Vector2f(x, y), sf::Color::White,
                                              sf::Vector2f(u, v));
            }
        }
    }

    std::size_t glyphCount() const { return vertices[0].size() / 6; }

    void draw(sf::RenderWindow& window, bool padded) const {
        const std::vector<sf::Vertex>& quads = vertices[padded];
        window.draw(quads.data(), quads.size(), sf::Triangles,
                    sf::RenderStates(&font.getTexture(size)));
    }

private:
    const sf::Font& font;
    unsigned int size;
    sf::Vector2f cell;
    std::array<std::vector<sf::Vertex>, 2> vertices;
};

// A game piece that ignores the step event, so that its scene stays as it was built.
template <class Piece>
class Still : public Piece {
public:
    using Piece::Piece;

    int eventHandler(const tw::Event* event) override {
        return event->getType() == tw::EVENT_TYPE_STEP ? 0 : Piece::eventHandler(event);
    }
};

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Cost {
    double process;
    double main_thread;
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// The frame, the empty frame, the glyph floor and the padded one.
constexpr std::size_t WAYS = 4;

struct Figures {
    // Per frame, CPU milliseconds.
    std::array<Cost, WAYS> cost;
    // The frame's to each of the two floors.
    double ratio, padded_ratio;
};

constexpr int ROUNDS = 20;

// Each frame is followed by a sleep to the next 33 ms, as the game loop sleeps: the GL's
// threads and the caches then start every frame as they do in play.
void paced(const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(33));
}

// The ways of a frame take turns in short rounds, so that the machine's ups and downs
// (it is shared, and a floor alone can move by a fifth from one run to the next) fall
// on all of them alike. Each figure is the median over the rounds; so are the ratios to
// the floors, taken round by round. A round counts at least 15 frames, half a second, so
// that each holds a still screen's redraw in full.
Figures perFrame(int frames, const std::array<std::function<void()>, WAYS>& ways) {
    // A way's first frames after another's are not counted: they may still carry its state.
    constexpr int SETTLING = 2;
    const int counted = std::max(frames / ROUNDS, 15);
    std::array<std::array<std::vector<double>, 2>, WAYS> samples;
    std::vector<double> ratios;
    std::vector<double> padded_ratios;
    for (int round = 0; round < ROUNDS; round++) {
        std::array<double, WAYS> process{};
        for (std::size_t way = 0; way < ways.size(); way++) {
            for (int i = 0; i < SETTLING; i++) {
                paced(ways[way]);
            }
            const double process_start = cpuSeconds(RUSAGE_SELF);
            const double main_start = cpuSeconds(RUSAGE_THREAD);
            for (int i = 0; i < counted; i++) {
                paced(ways[way]);
            }
            process[way] = (cpuSeconds(RUSAGE_SELF) - process_start) * 1000 / counted;
            samples[way][0].push_back(process[way]);
            samples[way][1].push_back((cpuSeconds(RUSAGE_THREAD) - main_start) * 1000 / counted);
        }
        ratios.push_back(process[0] / process[2]);
        padded_ratios.push_back(process[0] / process[3]);
    }
    Figures figures{};
    for (std::size_t way = 0; way < ways.size(); way++) {
        figures.cost[way] = Cost{median(samples[way][0]), median(samples[way][1])};
    }
    figures.ratio = median(ratios);
    figures.padded_ratio = median(padded_ratios);
    return figures;
}

// What moves in play, and by how much a frame: each goes to and fro by its step, so
// that the scene stays where it was built.
struct Motion {
    std::vector<std::pair<tw::Object*, tw::Vector>> movers;
    bool back = false;

    void add(tw::Object* object, tw::Vector step) { movers.emplace_back(object, step); }

    void next() {
        for (auto& [object, step] : movers) {
            object->setPosition(object->getPosition() + step * (back ? -1.0f : 1.0f));
        }
        back = !back;
    }
};

// Out of the world while a game scene is measured: its steps would run a game, with
// scrolling and new scenery.
GameController* resting_controller = nullptr;

void gameFrame() {
    tw::GameManager::getInstance().runFrame();
}

// Everything but the cash display leaves the world; music stops.
void clearScene(const tw::Object* keep) {
    tw::WorldManager& world = tw::WorldManager::getInstance();
    if (resting_controller != nullptr) {
        world.insertObject(resting_controller);
        resting_controller = nullptr;
    }
    const tw::ObjectList objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        if (objects.at(i) != keep) {
            world.markForDeletion(objects.at(i));
        }
    }
    world.update();
    for (const char* music : {"menu-music", "prize-music", "game-music"}) {
        stopMusic(tw::ResourceManager::getInstance().getMusic(music));
    }
}

// The sweep of the swinging crate, and the fast scroll of a late game's tower, in cells
// a frame.
const tw::Vector SWEEP(0.1f, 0);
const tw::Vector SCROLL(0, 0.08f * 4);

// The tower base and the crates on it, up to the given number (6 fill the screen); moved
// by `scroll` each frame, with 30 stars and planets when there are any crates.
void tower(GlyphFloor& floor, Motion& motion, int crates, tw::Vector scroll) {
    auto* base = new TowerBase;
    base->setPosition(tw::Vector(40, 22));
    floor.addSprite(*base);
    motion.add(base, scroll);
    tw::Object* top = base;
    for (int i = 0; i < crates; i++) {
        auto* crate = new Still<Crate>;
        crate->setPosition(tw::Vector(static_cast<float>(38 + (i * 5) % 7), 19.0f - 4.0f * i));
        floor.addSprite(*crate);
        motion.add(crate, scroll);
        top = crate;
    }
    GameController::getInstance().setTop(top);
    resting_controller = &GameController::getInstance();
    tw::WorldManager::getInstance().removeObject(resting_controller);
    for (int i = 0; crates > 0 && i < 30; i++) {
        auto* scenery = new BackgroundObject(
            static_cast<int>(i % 6 == 0 ? BackgroundKind::Planet : BackgroundKind::Star));
        scenery->setPosition(
            tw::Vector(static_cast<float>((i * 37) % 80), static_cast<float>((i * 11) % 24)));
        floor.addSprite(*scenery);
        motion.add(scenery, scroll);
    }
}

void swingingCrate(GlyphFloor& floor, Motion& motion) {
    auto* swinging = new Still<Crate>;
    swinging->setPosition(tw::Vector(61.3f, 6));
    floor.addSprite(*swinging);
    motion.add(swinging, SWEEP * -1.0f);
}

void points(GlyphFloor& floor, int value) {
    auto* shown = new Points;
    shown->setValue(value);
    floor.addText(*shown);
}

// The first crate swinging over the tower base.
void earlyGame(GlyphFloor& floor, Motion& motion) {
    tower(floor, motion, 0, tw::Vector());
    swingingCrate(floor, motion);
    points(floor, 0);
}

// What goes over a tall tower: the swinging crate, the warning, the fast-scroll bar,
// the points and a modifier's countdown.
Modifier* overTallTower(GlyphFloor& floor, Motion& motion, int value, ModifierKind kind) {
    swingingCrate(floor, motion);
    floor.addSprite(*new Warning);
    floor.addSprite(*new FastScrollBar);
    points(floor, value);
    auto* modifier = new Still<Modifier>(kind, 300);
    GameController::getInstance().setModifier(modifier);
    floor.addText(*modifier);
    return modifier;
}

// A tall tower scrolling fast, its scenery with it.
void lateGame(GlyphFloor& floor, Motion& motion) {
    tower(floor, motion, 6, SCROLL);
    overTallTower(floor, motion, 340, ModifierKind::Speedy);
}

// The black-out window up over a tower of crates that fills the screen, with 30 stars
// and planets.
void heaviestGame(GlyphFloor& floor, Motion& motion) {
    tower(floor, motion, 6, tw::Vector());
    const Modifier* modifier = overTallTower(floor, motion, 160, ModifierKind::Windowed);
    const int column = modifier->getWindow()->getColumn();
    for (int row = 0; row < 24; row++) {
        floor.add(tw::Vector(static_cast<float>(column - 25), static_cast<float>(row)), '.');
        floor.add(tw::Vector(static_cast<float>(column + 25), static_cast<float>(row)), '.');
    }
}

// The end screen over the tower the game left, all of it still.
void endScreen(GlyphFloor& floor, Motion& motion) {
    tower(floor, motion, 6, tw::Vector());
    points(floor, 160);
    floor.addSprite(*new GameEnd);
}

struct Scene {
    const char* name;
    // Builds the scene and tells what moves every frame; nothing does in a still one.
    std::function<void(GlyphFloor&, Motion&)> build;
    bool fullscreen;
};

void pinToTwoCpus() {
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; cpu++) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            taken++;
        }
    }
    sched_setaffinity(0, sizeof two, &two);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string only = argc > 2 ? argv[2] : "";
    const std::string desktop = argc > 3 ? argv[3] : "1920x1080";
    // Before the X server and the GL start, so that both inherit them.
    pinToTwoCpus();
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Outlives the display manager's window.
    static const tw_test::XServer server(tw_test::XServer::Reset::Never, desktop);
    if (server.display().empty()) {
        std::printf("frame_bench needs Xvfb.\n");
        return 1;
    }
    server.makeDefault();
    const tw_test::ScratchDir dir;
    for (const char* item : {"sprites", "sounds", "tw-font.ttf"}) {
        fs::create_symlink(fs::path(TW_RUN_DIR) / item, fs::path(dir.path()) / item);
    }
    tw::GameManager& game = tw::GameManager::getInstance();
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    if (game.startUp() != 0 || loadResources() != 0) {
        std::printf("frame_bench: the display or the assets did not start.\n");
        return 1;
    }
    sf::Font font;
    if (!font.loadFromFile("tw-font.ttf")) {
        return 1;
    }
    sf::RenderWindow& window = *tw::DisplayWindow::of(display);
    const auto* cash = new Retries;

    const Scene scenes[] = {
        {"start", [](GlyphFloor& floor, Motion&) { floor.addSprite(*new GameStart); }, false},
        {"credits", [](GlyphFloor& floor, Motion&) { floor.addSprite(*new CreditsScreen); }, false},
        {"prize", [](GlyphFloor& floor, Motion&) { floor.addSprite(*new PrizeScreen(260)); },
         false},
        {"end", endScreen, false},
        {"early", earlyGame, false},
        {"late", lateGame, false},
        {"game", heaviestGame, false},
        {"game", heaviestGame, true},
    };
    std::printf(
        "%d frames per figure in %d rounds, paced at 33 ms, CPU ms per frame, medians "
        "over the rounds\n",
        std::max(frames, 15 * ROUNDS), ROUNDS);
    std::printf(
        "| %-8s | %-9s | %6s | %7s | %7s | %6s | %7s | %11s | %10s | %11s | %12s | %12s |\n",
        "frame", "window", "glyphs", "frame", "main", "share", "empty", "glyph floor", "floor main",
        "frame/floor", "padded floor", "frame/padded");
    for (const Scene& scene : scenes) {
        if (!only.empty() && only != scene.name) {
            continue;
        }
        display.setFullscreen(scene.fullscreen);
        const std::string size =
            std::to_string(window.getSize().x) + "x" + std::to_string(window.getSize().y);
        GlyphFloor floor(font);
        Motion motion;
        scene.build(floor, motion);
        floor.addText(*cash);
        // The floors draw on the display's window behind its back.
        const auto behindTheDisplay = [&window, &display](const std::function<void()>& draw) {
            return [&window, &display, draw] {
                draw();
                window.display();
                window.clear(sf::Color::Black);
                display.redrawInFull();
            };
        };
        const auto glyphs = [&floor, &window](bool padded) {
            return [&floor, &window, padded] { floor.draw(window, padded); };
        };
        const Figures figures =
            perFrame(frames, {[&motion] {
                                  motion.next();
                                  gameFrame();
                              },
                              behindTheDisplay([] {}), behindTheDisplay(glyphs(false)),
                              behindTheDisplay(glyphs(true))});
        std::printf(
            "| %-8s | %-9s | %6zu | %7.2f | %7.2f | %5.0f%% | %7.2f | %11.2f | %10.2f | %11.2f | "
            "%12.2f | %12.2f |\n",
            scene.name, size.c_str(), floor.glyphCount(), figures.cost[0].process,
            figures.cost[0].main_thread,
            100 * figures.cost[0].main_thread / figures.cost[0].process, figures.cost[1].process,
            figures.cost[2].process, figures.cost[2].main_thread, figures.ratio,
            figures.cost[3].process, figures.padded_ratio);
        clearScene(cash);
    }
    game.shutDown();
    return 0;
}
