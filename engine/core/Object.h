#pragma once

#include <string>

#include "Animation.h"
#include "Box.h"
#include "Vector.h"

namespace tw {

class Event;

// How an object takes part in collisions.
enum class Solidness : int {
    BLOCKING = 0,  // collides; a move into another BLOCKING object does not happen
    PASSABLE = 1,  // collides and is told, but never stops a move
    GHOST = 2,     // never collides
};

// Anything in the world. Create objects with new: the constructor enters the object
// into the world, which then owns it. To end its life, mark it with the world
// manager's markForDeletion(); never delete it yourself, unless it found the world
// full: that one stays out of the world, alive, and may be deleted at any time.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Called for every event the object receives; 1 when it acted on it, else 0.
    virtual int eventHandler(const Event* event);
    // Called once per frame while the object is in view; draws the current frame and,
    // unless the game is paused, advances the animation. -1 without a sprite.
    virtual int draw();

    // A number of its own, given in creation order.
    int getId() const { return id; }
    // The object's type, by convention its class name, e.g. "Crate"; "Object" by default.
    void setType(std::string new_type);
    const std::string& getType() const { return type; }

    // Direct placement: no collision or boundary test.
    void setPosition(Vector new_position) { position = new_position; }
    Vector getPosition() const { return position; }

    // Cells per frame; the world update moves the object by it every frame.
    void setVelocity(Vector velocity);
    Vector getVelocity() const { return direction * speed; }
    // The unit direction of the velocity, (0, 0) when standing still.
    Vector getDirection() const { return direction; }
    // The length of the velocity, in cells per frame.
    float getSpeed() const { return speed; }

    // The layer it is drawn in: 0 first, MAX_ALTITUDE_LEVEL last; 2 by default.
    void setAltitude(int new_altitude) { altitude = new_altitude; }
    int getAltitude() const { return altitude; }

    // How it collides; BLOCKING by default.
    void setSolidness(Solidness new_solidness) { solidness = new_solidness; }
    Solidness getSolidness() const { return solidness; }
    // True unless it is a GHOST.
    bool isSolid() const { return solidness != Solidness::GHOST; }

    // The box is relative to the position. Until the game sets one, it follows the
    // sprite: each setSprite() gives the object its sprite's box. Once set here, it is
    // kept through later sprites; setBox(getAnimation().getSpriteBox()) puts the
    // current sprite's back, to be kept in turn.
    void setBox(Box new_box) {
        box = new_box;
        box_set = true;
    }
    Box getBox() const { return box; }
    // The box in the world for the object placed at at.
    Box worldBox(Vector at) const {
        return Box(box.getCorner() + at, box.getHorizontal(), box.getVertical());
    }

    // Shows the sprite from its first frame, and gives the object the sprite's box
    // unless the game has set a box of its own (setBox()). -1, and the object
    // unchanged, when no sprite has that label.
    [[nodiscard]] int setSprite(std::string label);
    // The sprite playback state: the sprite, its frame and its slowdown count.
    void setAnimation(Animation new_animation) { animation = new_animation; }
    Animation getAnimation() const { return animation; }

private:
    int id;
    std::string type = "Object";
    Vector position;
    Vector direction;
    float speed = 0.0f;
    int altitude = 2;
    Solidness solidness = Solidness::BLOCKING;
    Animation animation;
    Box box = Box(Vector(-0.5f, -0.5f), 1.0f, 1.0f);
    bool box_set = false;
};

}  // namespace tw
