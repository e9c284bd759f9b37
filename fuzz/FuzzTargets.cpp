#include "FuzzTargets.h"

#include <unistd.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "BestScore.h"
#include "CharacterBatch.h"
#include "Demo.h"
#include "FontFile.h"
#include "Frame.h"
#include "Music.h"
#include "PrizeScreen.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Sprite.h"

namespace {

std::string input_file;

// The input as the file the reader is given.
const std::string& writeInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(input_file.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
    return input_file;
}

// Sound and Music alike: a file that loads is played and stopped again.
template <typename Audio>
int loadAndPlay(const uint8_t* data, size_t size) {
    Audio audio;
    if (audio.load(writeInput(data, size)) == 0) {
        audio.play(false);
        audio.stop();
    }
    return 0;
}

}  // namespace

void prepareFuzzing() {
    input_file = (std::filesystem::temp_directory_path() /
                  ("tallowick-fuzz-" + std::to_string(getpid()) + ".input"))
                     .string();
    std::atexit([] { std::remove(input_file.c_str()); });
}

int fuzzSprite(const uint8_t* data, size_t size) {
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    if (resources.loadSprite(writeInput(data, size), "fuzz") == 0) {
        // A stored sprite holds every frame it promised, each of the sprite's size.
        const tw::Sprite* sprite = resources.getSprite("fuzz");
        if (sprite == nullptr || sprite->getFrameCount() != sprite->getMaxFrameCount()) {
            std::abort();
        }
        for (int i = 0; i < sprite->getFrameCount(); i++) {
            const tw::Frame frame = sprite->getFrame(i);
            const size_t cells = sprite->getHeight() > 0
                                     ? static_cast<size_t>(sprite->getWidth()) * sprite->getHeight()
                                     : 0;
            if (frame.getWidth() != sprite->getWidth() || frame.getCharacters().size() != cells) {
                std::abort();
            }
        }
    } else if (resources.getSpriteCount() != 0) {
        std::abort();
    }
    // Empties the table again, so it never fills.
    resources.shutDown();
    (void)resources.startUp();
    return 0;
}

int fuzzSound(const uint8_t* data, size_t size) {
    return loadAndPlay<tw::Sound>(data, size);
}

int fuzzMusic(const uint8_t* data, size_t size) {
    return loadAndPlay<tw::Music>(data, size);
}

int fuzzFont(const uint8_t* data, size_t size) {
    // The glyphs go into the font's texture, which needs a GL context.
    static const sf::Context context;
    sf::Font font;
    if (!tw::FontFile::load(font, writeInput(data, size), 25)) {
        return 0;
    }
    // The display manager's cell and character size for its 1024 x 768 window. Drawing
    // rasterises every glyph into the font's page, as the first frame of the game does.
    static sf::RenderTexture target;
    static const bool target_made = target.create(1024, 768);
    if (!target_made) {
        std::abort();
    }
    tw::CharacterBatch batch(font, 25, sf::Vector2f(12.8f, 32.0f));
    for (int ch = 0; ch < 256; ch++) {
        batch.add(
            sf::Vector2f(12.8f * static_cast<float>(ch % 80), 32.0f * static_cast<float>(ch / 80)),
            static_cast<char>(ch), sf::Color::White);
    }
    batch.draw(target);
    target.display();
    return 0;
}

int fuzzDemo(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tw::Demo demo;
    if (demo.read(in, "fuzz") != 0) {
        if (!demo.getEvents().empty() || demo.getEndStep() != -1) {
            std::abort();
        }
        return 0;
    }
    // What was read is in step order and writes back to lines that read the same.
    std::string text = tw::Demo::header() + "\n";
    int step = -1;
    for (const tw::DemoEvent& event : demo.getEvents()) {
        if (event.step < step) {
            std::abort();
        }
        step = event.step;
        text += tw::Demo::format(event) + "\n";
    }
    if (demo.getEndStep() < step) {
        std::abort();
    }
    // A demo of nothing but its header has no end step to write.
    if (demo.getEndStep() >= 0) {
        text += tw::Demo::formatEnd(demo.getEndStep()) + "\n";
    }
    std::istringstream again_in(text);
    tw::Demo again;
    if (again.read(again_in, "again") != 0 || again.getEvents().size() != demo.getEvents().size()) {
        std::abort();
    }
    for (size_t i = 0; i < demo.getEvents().size(); i++) {
        if (tw::Demo::format(again.getEvents()[i]) != tw::Demo::format(demo.getEvents()[i])) {
            std::abort();
        }
    }
    return 0;
}

int fuzzBestScore(const uint8_t* data, size_t size) {
    BestScore& best = BestScore::getInstance();
    best.use(writeInput(data, size));
    int points = -1;
    std::string prize;
    std::string error;
    const int parsed = BestScore::parse(std::string(reinterpret_cast<const char*>(data), size),
                                        points, prize, error);
    // The file's reader and the text's agree; what they accept is a prize the points win
    // and writes back to a text that reads the same.
    if ((parsed == 0) != best.hasBest() || (parsed != 0 && error.empty())) {
        std::abort();
    }
    if (parsed == 0) {
        int again_points = -1;
        std::string again_prize;
        if (points < 0 || points != best.getPoints() || prize != PrizeScreen::prizeFor(points) ||
            BestScore::parse(BestScore::format(points, prize), again_points, again_prize, error) !=
                0 ||
            again_points != points || again_prize != prize) {
            std::abort();
        }
    }
    return 0;
}
