#include "WorldManager.h"

#include <algorithm>
#include <cstdio>

#include "Constants.h"
#include "EventCollision.h"
#include "EventOut.h"
#include "LogManager.h"
#include "Object.h"
#include "ViewObject.h"

namespace tw {

WorldManager::WorldManager() {
    setType("WorldManager");
}

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

void WorldManager::shutDown() {
    // A destructor may make objects of its own: they go in the next round, until none is left.
    while (!objects.isEmpty() || !unplaced.empty()) {
        const ObjectList copy = objects;
        for (int i = 0; i < copy.getCount(); i++) {
            delete copy.at(i);
        }
        std::vector<Object*> doomed;
        doomed.swap(unplaced);
        for (Object* object : doomed) {
            delete object;
        }
    }
    // Every marked object is gone now; a later update() must not delete it again.
    pending_deletions.clear();
    Manager::shutDown();
}

void WorldManager::insertObject(Object* object) {
    if (objects.isFull()) {
        // Its maker may still use it: it stays alive, out of every walk of the world, until
        // it is deleted or the world shuts down.
        if (!full_reported) {
            std::printf("ERROR in WorldManager.insertObject(): the world is full (%d objects).\n",
                        OBJECT_LIST_CAPACITY);
            LogManager::getInstance().writeLog(
                "ERROR in WorldManager.insertObject(): the world is full (%d objects).",
                OBJECT_LIST_CAPACITY);
        }
        full_reported = true;
        unplaced.push_back(object);
        return;
    }
    full_reported = false;
    objects.insert(object);
}

void WorldManager::removeObject(Object* object) {
    objects.remove(object);
    unplaced.erase(std::remove(unplaced.begin(), unplaced.end(), object), unplaced.end());
}

bool WorldManager::isMarkedForDeletion(const Object* object) const {
    return pending_deletions.contains(object);
}

void WorldManager::markForDeletion(Object* object) {
    if (!isMarkedForDeletion(object)) {
        pending_deletions.insert(object);
    }
}

void WorldManager::clear() {
    for (int i = 0; i < objects.getCount(); i++) {
        markForDeletion(objects.at(i));
    }
}

ObjectList WorldManager::collisionsAt(const Object* object, Vector where) const {
    ObjectList result;
    const Box moved = object->worldBox(where);
    for (int i = 0; i < objects.getCount(); i++) {
        Object* other = objects.at(i);
        if (other != object && other->isSolid() &&
            intersects(moved, other->worldBox(other->getPosition()))) {
            result.insert(other);
        }
    }
    return result;
}

int WorldManager::tryMove(Object* object, Vector where) {
    if (object->isSolid()) {
        const ObjectList colliders = collisionsAt(object, where);
        bool do_move = true;
        for (int i = 0; i < colliders.getCount(); i++) {
            Object* other = colliders.at(i);
            const EventCollision collision(object, other, where);
            object->eventHandler(&collision);
            other->eventHandler(&collision);
            if (other->getSolidness() == Solidness::BLOCKING &&
                object->getSolidness() == Solidness::BLOCKING) {
                do_move = false;
            }
        }
        if (!do_move) {
            return -1;
        }
    }
    const Box old_box = object->worldBox(object->getPosition());
    object->setPosition(where);
    if (intersects(old_box, boundary) && !intersects(object->worldBox(where), boundary)) {
        const EventOut out;
        object->eventHandler(&out);
    }
    return 0;
}

void WorldManager::update() {
    // A destructor may mark further objects; they join this same walk.
    for (int i = 0; i < pending_deletions.getCount(); i++) {
        delete pending_deletions.at(i);
    }
    pending_deletions.clear();

    // Objects created by a handler during the walk are appended and moved in it too.
    for (int i = 0; i < objects.getCount(); i++) {
        Object* object = objects.at(i);
        const Vector position = object->getPosition();
        const Vector where = position + object->getVelocity();
        if (where != position) {
            tryMove(object, where);
        }
    }
}

void WorldManager::draw() {
    for (int altitude = 0; altitude <= MAX_ALTITUDE_LEVEL; altitude++) {
        for (int i = 0; i < objects.getCount(); i++) {
            Object* object = objects.at(i);
            if (object->getAltitude() != altitude) {
                continue;
            }
            if (intersects(object->worldBox(object->getPosition()), view) ||
                dynamic_cast<const ViewObject*>(object) != nullptr) {
                object->draw();
            }
        }
    }
}

}  // namespace tw
