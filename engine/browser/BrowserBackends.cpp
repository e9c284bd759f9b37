/*
 * Builds the two halves a page gives the engine: a display chosen from the settings, and input
 * that reads the page's events whichever display was chosen.
 */
#include <cstdio>
#include <memory>

#include "Backends.h"
#include "BrowserInput.h"
#include "CanvasBackend.h"
#include "HeadlessBackend.h"

namespace tw {

std::unique_ptr<DisplayBackend> makeDisplayBackend(const DisplaySettings& settings) {
    if (settings.headless) {
        return std::make_unique<HeadlessBackend>();
    }
    // Tested after headless, so a headless run gets no warning; the canvas is used either way.
    if (settings.terminal) {
        std::printf("WARNING: a page has no terminal; the grid is drawn in the page.\n");
    }
    return std::make_unique<CanvasBackend>(settings);
}

namespace {

// The page's keys, whatever the display shows on.
class PageInput : public PlayerInput {
public:
    // The page's callbacks are registered and removed with the keys member, which leaves nothing
    // to do here.
    void startUp(DisplayManager&) override {}
    void shutDown() override {}
    InputSource& source() override { return keys; }
    void setFullscreenKey(Key key) override { keys.setFullscreenKey(key); }

private:
    BrowserInput keys;
};

}  // namespace

std::unique_ptr<PlayerInput> makePlayerInput() {
    return std::make_unique<PageInput>();
}

}  // namespace tw
