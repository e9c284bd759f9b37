/*
 * Ties an object's life to the world, which it enters in its constructor and leaves in its
 * destructor, and plays its sprite. setSprite() looks a label up in the resource manager and
 * resets the animation to frame 0; draw() reads the index and slowdown count from that animation,
 * draws the frame centred on the position, then moves the animation on. Playback therefore counts
 * calls to draw(), not time: an object that is not drawn keeps its frame.
 */
#include "Object.h"

#include <optional>
#include <utility>

#include "ColorLetters.h"
#include "Constants.h"
#include "DisplayManager.h"
#include "Event.h"
#include "Frame.h"
#include "GameManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"

namespace tw {

namespace {
int next_id = 0;
}

Object::Object() : id(next_id++) { WorldManager::getInstance().insertObject(this); }

Object::~Object() { WorldManager::getInstance().removeObject(this); }

void Object::setType(std::string new_type) { type = std::move(new_type); }

void Object::setVelocity(Vector velocity) {
    speed = velocity.length();
    // A velocity of (3, 4) is stored as speed 5 and direction (0.6, 0.8). Zero is kept as it is,
    // since its length cannot be divided by.
    direction = speed > 0 ? Vector(velocity.x / speed, velocity.y / speed) : velocity;
}

int Object::setSprite(std::string label) {
    Sprite* sprite = ResourceManager::getInstance().getSprite(std::move(label));
    if (sprite == nullptr) {
        return -1;
    }
    animation.setSprite(sprite);
    animation.setIndex(0);
    if (!box_set) {
        box = animation.getSpriteBox();
    }
    return 0;
}

int Object::eventHandler(const Event* event) {
    if (event->getType() == EVENT_TYPE_UNDEFINED) {
        LogManager::getInstance().writeLog(1, "\tObject.eventHandler: Event Handled.");
    } else if (event->getType() == EVENT_TYPE_STEP) {
        LogManager::getInstance().writeLog(1, "\tObject.eventHandler: EventStep Handled.");
    }
    return 0;
}

int Object::draw() {
    const Sprite* sprite = animation.getSprite();
    if (sprite == nullptr) {
        return -1;
    }
    const int index = animation.getIndex();
    const Frame* frame = sprite->frameAt(index);
    if (frame != nullptr && !frame->getCharacters().empty()) {
        const int width = frame->getWidth();
        const int height = frame->getHeight();
        const std::string& characters = frame->getCharacters();
        const std::string& colors = frame->getColors();
        // Color letters count only when there is one for each character; otherwise the whole frame
        // takes the sprite's color.
        const bool own_colors = colors.size() == characters.size();
        const std::optional<char> transparent = sprite->getTransparent();
        DisplayManager& display = DisplayManager::getInstance();
        const Color color = sprite->getColor();
        // An odd width puts the middle column on the object's own column.
        const float half_width = static_cast<float>(width / 2);
        // Integer division: height 3 gives 1, so rows lie at -1, 0 and +1 from the position;
        // height 4 gives 2, so rows run from -2 to +1.
        const float half_height = static_cast<float>(height / 2);
        for (int r = 0; r < height; r++) {
            const float y = static_cast<float>(r) + position.y - half_height;
            for (int c = 0; c < width; c++) {
                const float x = static_cast<float>(c) + position.x - half_width;
                const int at = r * width + c;
                // An empty optional equals no character, so a sprite without a transparent
                // character draws every cell.
                if (characters[at] != transparent) {
                    display.drawCharacter(Vector(x, y), characters[at],
                                          own_colors ? colorOfLetter(colors[at], color) : color);
                }
            }
        }
    }

    // A pause holds every picture still, as it holds every position.
    const int count = animation.getSlowdownCount();
    if (count != Animation::FROZEN && !GameManager::getInstance().isPaused()) {
        // With a slowdown of 3 the count goes 0, 1, 2, and the third draw shows the next frame's
        // turn: the index moves on, or wraps to 0 after the last frame.
        if (count + 1 >= sprite->getSlowdown()) {
            animation.setIndex(index + 1 < sprite->getFrameCount() ? index + 1 : 0);
            animation.setSlowdownCount(0);
        } else {
            animation.setSlowdownCount(count + 1);
        }
    }
    return 0;
}

}  // namespace tw
