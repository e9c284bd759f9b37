// Feeds arbitrary bytes to the sprite file reader. New inputs go to the first
// folder given, so keep the seeds apart:
//   sprite_fuzz -max_total_time=600 scratch-corpus/ fuzz/corpus/
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Frame.h"
#include "ResourceManager.h"
#include "Sprite.h"

namespace {

std::string sprite_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sprite_file = "/tmp/tallowick-sprite-fuzz-" + std::to_string(getpid()) + "-spr.txt";
    std::atexit([] { std::remove(sprite_file.c_str()); });
    // Every rejected input prints a message; the fuzzer's own report is on stderr.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(sprite_file.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    if (resources.loadSprite(sprite_file, "fuzz") == 0) {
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
