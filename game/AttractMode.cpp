#include "AttractMode.h"

#include "Audio.h"
#include "Banner.h"
#include "Constants.h"
#include "EventStep.h"
#include "GameStart.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Music.h"
#include "ObjectList.h"
#include "ResourceManager.h"
#include "ShakeController.h"
#include "Sound.h"
#include "WorldManager.h"

namespace {

AttractMode* showing = nullptr;

// What a show may have left playing.
constexpr const char* TRACKS[] = {"menu-music", "game-music", "prize-music"};
constexpr const char* SOUNDS[] = {"crate-drop", "crate-stack", "crate-explode"};

bool inWorld(const std::string& type) {
    const tw::ObjectList objects = tw::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        if (objects.at(i)->getType() == type) {
            return true;
        }
    }
    return false;
}

// The screens whose pictures fill the view but its top row.
constexpr const char* FULL_SCREENS[] = {"GameStart", "CreditsScreen", "PrizeScreen"};

// The show's "DEMO", on a row that what it is drawn over leaves free: the row over the
// swing in play and over the end screen, the top row over a full-screen picture.
class ShowBanner : public Banner {
public:
    ShowBanner() : Banner("DEMO", ROW, tw::Color::CYAN) {}

    int draw() override {
        float row = ROW;
        for (const char* screen : FULL_SCREENS) {
            row = inWorld(screen) ? TOP_ROW : row;
        }
        setPosition(tw::Vector(getPosition().x, row));
        return Banner::draw();
    }

private:
    static constexpr float ROW = 3.0f;
    static constexpr float TOP_ROW = 0.0f;
};

}  // namespace

AttractMode::AttractMode(const std::vector<std::string>& demo_files) {
    setType("AttractMode");
    setSolidness(tw::Solidness::GHOST);
    for (const std::string& file : demo_files) {
        tw::Demo read;
        if (read.read(file) == 0 && read.getEndStep() >= 0) {
            demos.push_back(std::move(read));
        }
    }
}

// The input manager's show hook, if any, is this one's.
AttractMode::~AttractMode() {
    tw::InputManager::getInstance().setShow({});
    if (showing == this) {
        showing = nullptr;
    }
}

bool AttractMode::isShowing() {
    return showing != nullptr;
}

int AttractMode::eventHandler(const tw::Event* event) {
    const std::string& type = event->getType();
    if (type == tw::EVENT_TYPE_STEP) {
        const int step = static_cast<const tw::EventStep*>(event)->getStepCount();
        if (showing == this) {
            play(step);
        } else if (demos.empty() || !inWorld("GameStart")) {
            idle_steps = 0;
        } else if (++idle_steps >= IDLE_STEPS) {
            begin(step);
        }
        return 1;
    }
    if (type == tw::EVENT_TYPE_KEYBOARD || type == tw::EVENT_TYPE_MOUSE) {
        idle_steps = 0;
        return 1;
    }
    return 0;
}

void AttractMode::begin(int step) {
    demo = &demos[next_demo];
    next_demo = (next_demo + 1) % demos.size();
    next_event = 0;
    first_step = step;
    showing = this;

    // The demo was recorded from a fresh start, and plays as recorded only from one.
    tw::Random& random = tw::Random::game();
    players_random = random;
    random = tw::Random();
    // The controller exists once any game, the show's too, has started.
    had_controller = GameController::find() != nullptr;
    if (had_controller) {
        GameController& controller = GameController::getInstance();
        carried = controller.getCarried();
        GameController::Carried fresh;
        fresh.gameEnded = carried.gameEnded;
        controller.setCarried(fresh);
    }

    new ShowBanner;
    tw::InputManager::getInstance().setShow([this](const tw::DemoEvent& input) {
        if (input.kind == tw::DemoEvent::Kind::KEYBOARD) {
            finish(input);
        }
    });
    tw::LogManager::getInstance().writeLog("AttractMode: the show begins.");
    // This frame is the demo's step 0.
    play(step);
}

// The demo's events go into this frame's input, on the steps they were recorded on.
// Its Escape would quit: the show ends there instead.
void AttractMode::play(int step) {
    const std::vector<tw::DemoEvent>& events = demo->getEvents();
    tw::InputManager& input = tw::InputManager::getInstance();
    while (next_event < events.size() && first_step + events[next_event].step <= step) {
        const tw::DemoEvent& event = events[next_event++];
        if (event.kind == tw::DemoEvent::Kind::CLOSE ||
            (event.kind == tw::DemoEvent::Kind::KEYBOARD && event.key == tw::Key::ESCAPE)) {
            finish();
            return;
        }
        input.queueInput(event);
    }
    if (first_step + demo->getEndStep() <= step) {
        finish();
    }
}

void AttractMode::finish(const tw::DemoEvent& key) {
    tw::InputManager& input = tw::InputManager::getInstance();
    if (showing != this) {
        // The key's release, and anything before it, still belongs to the show.
        if (key.key_action == tw::KeyAction::RELEASED && key.key == ending_key) {
            input.setShow({});
        }
        return;
    }
    finish();
    if (key.key_action == tw::KeyAction::PRESSED) {
        ending_key = key.key;
        input.setShow([this](const tw::DemoEvent& later) {
            if (later.kind == tw::DemoEvent::Kind::KEYBOARD) {
                finish(later);
            }
        });
    }
}

void AttractMode::finish() {
    if (showing != this) {
        return;
    }
    tw::InputManager::getInstance().setShow({});

    // Everything of the show goes; the cash display, this and a controller that was
    // there before stay.
    tw::WorldManager& world = tw::WorldManager::getInstance();
    const tw::ObjectList objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        tw::Object* object = objects.at(i);
        const bool controller = dynamic_cast<GameController*>(object) != nullptr ||
                                object->getType() == "ShakeController";
        if (object != this && object->getType() != "Retries" && !(controller && had_controller)) {
            world.markForDeletion(object);
        }
    }
    if (had_controller) {
        GameController& controller = GameController::getInstance();
        // The show's top, points and modifier are among what goes.
        controller.forgetPieces();
        controller.setCarried(carried);
        controller.getShaker()->shake(ShakeAxis::Horizontal, 0.0f, 0.0f);
    }
    // The show's last shake may have left the view off the origin, and with no shake
    // controller left nothing would put it back.
    const tw::Box view = world.getView();
    world.setView(tw::Box(tw::Vector(0, 0), view.getHorizontal(), view.getVertical()));
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    for (const char* track : TRACKS) {
        stopMusic(resources.getMusic(track));
    }
    for (const char* sound : SOUNDS) {
        stopSound(resources.getSound(sound));
    }
    tw::Random::game() = players_random;
    showing = nullptr;
    demo = nullptr;
    idle_steps = 0;
    new GameStart;
    tw::LogManager::getInstance().writeLog("AttractMode: the show ends.");
}
