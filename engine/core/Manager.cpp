/*
 * Keeps the started flag and type name that managers share, and broadcasts an event by walking a
 * by-value snapshot of the world's object list, ignoring what the handlers return.
 */
#include "Manager.h"

#include <utility>

#include "Object.h"
#include "ObjectList.h"
#include "WorldManager.h"

namespace tw {

Manager::Manager() : type("Manager") {}

int Manager::startUp() {
    started = true;
    return 0;
}

void Manager::shutDown() { started = false; }

void Manager::setType(std::string new_type) { type = std::move(new_type); }

int Manager::onEvent(const Event* event) const {
    const ObjectList objects = WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); i++) {
        objects.at(i)->eventHandler(event);
    }
    return objects.getCount();
}

}  // namespace tw
