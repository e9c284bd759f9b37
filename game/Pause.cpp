#include "Pause.h"

#include "AttractMode.h"
#include "Banner.h"
#include "DemoEvent.h"
#include "DisplayManager.h"
#include "GameController.h"
#include "GameManager.h"
#include "InputManager.h"
#include "Music.h"
#include "ResourceManager.h"
#include "WorldManager.h"

namespace {

class PauseBanner;

// While paused; the world deletes it in the first update after the resume, or sooner
// when it empties (a shut-down, a restart), which the banner says as it goes.
PauseBanner* banner = nullptr;

class PauseBanner : public Banner {
public:
    explicit PauseBanner(float row) : Banner("PAUSED", row, tw::Color::WHITE) {}
    ~PauseBanner() override { banner = nullptr; }
    PauseBanner(const PauseBanner&) = delete;
    PauseBanner& operator=(const PauseBanner&) = delete;
};
// A focus loss's P press is on its way: a second loss before it arrives must not
// queue another, which would resume.
bool press_queued = false;

}  // namespace

namespace Pause {

bool isPaused() {
    return tw::GameManager::getInstance().isPaused();
}

void toggle(tw::Music* music) {
    tw::GameManager& game = tw::GameManager::getInstance();
    press_queued = false;
    if (game.isPaused()) {
        game.setPaused(false);
        if (banner != nullptr) {
            tw::WorldManager::getInstance().markForDeletion(banner);
            banner = nullptr;
        }
        if (music != nullptr) {
            music->resume();
        }
        tw::ResourceManager::getInstance().resumeSounds();
        return;
    }
    game.setPaused(true);
    const int middle = tw::DisplayManager::getInstance().getRowCount() / 2 - 1;
    banner = new PauseBanner(static_cast<float>(middle));
    if (music != nullptr) {
        music->pause();
    }
    tw::ResourceManager::getInstance().pauseSounds();
}

void onFocusLost() {
    const GameController* controller = GameController::find();
    if (controller == nullptr || controller->isGameEnded() || AttractMode::isShowing() ||
        isPaused() || press_queued) {
        return;
    }
    press_queued = true;
    tw::DemoEvent press;
    press.kind = tw::DemoEvent::Kind::KEYBOARD;
    press.key = tw::Key::P;
    press.key_action = tw::KeyAction::PRESSED;
    tw::InputManager::getInstance().queueInput(press);
}

}  // namespace Pause
