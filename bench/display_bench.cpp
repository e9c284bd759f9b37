// One frame drawn through the display manager (batched) and through the plain
// per-character sf::Text and sf::RectangleShape, for three workloads: a full screen of
// letters, a typical game frame and a frame under the black-out window. A frame is the
// draws, then display and clear. Reported in milliseconds per frame, then the ratio of
// the two ways per workload. Needs an X display (Xvfb will do); run it pinned, e.g.
// LP_NUM_THREADS=2 taskset -c 0,1 display_bench.
#include <benchmark/benchmark.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DisplayManager.h"
#include "DisplaySupport.h"
#include "DisplayWindow.h"
#include "ReferenceRenderer.h"
#include "TestSupport.h"

namespace {

using tw::Color;
using tw::Vector;

struct Draw {
    Vector at;
    char ch;
    Color color;
};

using Frame = std::vector<Draw>;

Color colorAt(int i) {
    return static_cast<Color>(1 + i % 7);
}

void addText(Frame& frame, Vector at, const std::string& text, Color color) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        frame.push_back({at + Vector(static_cast<float>(i), 0), text[i], color});
    }
}

// Every cell a letter, colours mixed.
Frame fullScreen() {
    Frame frame;
    for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 80; ++column) {
            frame.push_back({Vector(static_cast<float>(column), static_cast<float>(row)),
                             static_cast<char>('A' + (row + column) % 26),
                             colorAt(row * 3 + column)});
        }
    }
    return frame;
}

// About 300 characters: scenery, a scrolling tower of crates on its base, the swinging
// crate, then the HUD.
Frame gameScene() {
    Frame frame;
    for (int i = 0; i < 20; ++i) {
        frame.push_back(
            {Vector(static_cast<float>((i * 37) % 80), static_cast<float>((i * 11) % 24) + 0.37f),
             i % 3 == 0 ? '*' : '.', colorAt(i)});
    }
    const float scroll = 0.37f;
    for (int row = 0; row < 3; ++row) {
        addText(frame, Vector(30, 20 + static_cast<float>(row) + scroll), "####################",
                Color::WHITE);
    }
    for (int crate = 0; crate < 8; ++crate) {
        const float top = 17 - 2.5f * static_cast<float>(crate) + scroll;
        addText(frame, Vector(36, top), "+------+", Color::YELLOW);
        addText(frame, Vector(36, top + 1), "| #### |", Color::YELLOW);
        addText(frame, Vector(36, top + 2), "+------+", Color::YELLOW);
    }
    addText(frame, Vector(52.6f, 1), "+------+", Color::RED);
    addText(frame, Vector(0, 0), "Points: 120", Color::YELLOW);
    addText(frame, Vector(64, 0), "Cash Spent: $3", Color::GREEN);
    return frame;
}

// The black-out window: the game frame, 2600 black spaces over everything but a band
// around the tower (reaching past the screen, as the window's frame does), then the HUD.
Frame blackedOut() {
    Frame frame = gameScene();
    frame.resize(300);
    for (int row = 0; row < 24; ++row) {
        for (int column = -24; column < 104; ++column) {
            if (column < 30 || column >= 50) {
                frame.push_back({Vector(static_cast<float>(column), static_cast<float>(row)), ' ',
                                 Color::BLACK});
            }
        }
    }
    for (int column = 0; column < 8; ++column) {
        frame.push_back({Vector(static_cast<float>(column), 24), ' ', Color::BLACK});
    }
    while (frame.size() < 3000) {
        addText(frame, Vector(static_cast<float>(frame.size() % 60), 22), "SPEEDY: 9",
                Color::MAGENTA);
    }
    frame.resize(3000);
    return frame;
}

void batched(benchmark::State& state, const Frame& frame) {
    tw::DisplayManager& display = tw::DisplayManager::getInstance();
    for (auto _ : state) {
        for (const Draw& draw : frame) {
            (void)display.drawCharacter(draw.at, draw.ch, draw.color);
        }
        display.present();
    }
}

void perCharacter(benchmark::State& state, const Frame& frame, const sf::Font* font) {
    sf::RenderWindow& window = *tw::DisplayWindow::of(tw::DisplayManager::getInstance());
    tw_test::ReferenceRenderer reference(*font);
    for (auto _ : state) {
        for (const Draw& draw : frame) {
            reference.drawCharacter(window, draw.at, draw.ch, draw.color);
        }
        window.display();
        window.clear(sf::Color::Black);
    }
}

// Keeps each run's time per frame for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    std::map<std::string, double> milliseconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!tw_test::displayAvailable()) {
        std::printf("display_bench needs an X display.\n");
        return 1;
    }
    const tw_test::ScratchDir dir;
    tw_test::installFont(dir);
    if (tw::DisplayManager::getInstance().startUp() != 0) {
        return 1;
    }
    sf::Font font;
    if (!font.loadFromFile(tw_test::TEST_FONT)) {
        return 1;
    }

    const std::pair<const char*, Frame> workloads[] = {
        {"full_screen", fullScreen()}, {"game_frame", gameScene()}, {"blacked_out", blackedOut()}};
    for (const auto& [name, frame] : workloads) {
        benchmark::RegisterBenchmark((std::string("batched/") + name).c_str(), batched, frame)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("per_character/") + name).c_str(), perCharacter,
                                     frame, &font)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (const auto& [name, frame] : workloads) {
        const auto ours = reporter.milliseconds.find(std::string("batched/") + name + "/real_time");
        const auto plain =
            reporter.milliseconds.find(std::string("per_character/") + name + "/real_time");
        if (ours != reporter.milliseconds.end() && plain != reporter.milliseconds.end()) {
            std::printf("%-12s %5zu calls: batched %.3f ms, per character %.3f ms, %.1f x faster\n",
                        name, frame.size(), ours->second, plain->second,
                        plain->second / ours->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
