#include <memory>

#include "Backends.h"
#include "DisplayManager.h"
#include "HeadlessBackend.h"
#include "TerminalBackend.h"
#include "TerminalInput.h"
#include "WindowBackend.h"
#include "WindowInputSource.h"

namespace tw {

std::unique_ptr<DisplayBackend> makeDisplayBackend(const DisplaySettings& settings) {
    if (settings.terminal) {
        return std::make_unique<TerminalBackend>(settings.title);
    }
    if (settings.headless) {
        return std::make_unique<HeadlessBackend>();
    }
    return std::make_unique<WindowBackend>(settings);
}

namespace {

// The window's events, or the terminal's keys while the display is in the terminal.
// The window's source lives as long as the input manager, so its fullscreen key and the
// keys it holds outlast a restart.
class DesktopInput : public PlayerInput {
public:
    void startUp(DisplayManager& display) override {
        if (display.getTerminal() != nullptr) {
            terminal = std::make_unique<TerminalInput>(*display.getTerminal());
        }
    }
    void shutDown() override { terminal.reset(); }
    InputSource& source() override {
        if (terminal) {
            return *terminal;
        }
        return window;
    }
    void setFullscreenKey(Key key) override { window.setFullscreenKey(key); }

private:
    WindowInputSource window;
    std::unique_ptr<TerminalInput> terminal;
};

}  // namespace

std::unique_ptr<PlayerInput> makePlayerInput() {
    return std::make_unique<DesktopInput>();
}

}  // namespace tw
