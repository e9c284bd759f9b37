#pragma once

#include <vector>

#include "Box.h"
#include "Manager.h"
#include "ObjectList.h"
#include "Vector.h"

namespace tw {

class Object;

// Owns every object of the world. Game code never deletes an object: it marks it,
// and update() deletes it at the start of the next frame's world update.
// startUp() only marks it started; shutDown() deletes every object still in the world,
// and those that destructors make meanwhile.
class WorldManager : public Manager {
public:
    // The one world manager.
    static WorldManager& getInstance();

    void shutDown() override;

    // A copy of the list of every object, in creation order.
    ObjectList getObjects() const { return objects; }
    // Called only by Object's constructor and destructor. An object that finds the
    // world full is reported and kept apart, alive but never updated, drawn or collided
    // with, until it is deleted (or marked) or the world shuts down.
    void insertObject(Object* object);
    // Takes the object out of the world's lists without deleting it.
    void removeObject(Object* object);

    // Marks at most once; the mark is dropped when 1000 are already pending.
    void markForDeletion(Object* object);
    // Marks every object now in the world, e.g. for a restart: they go at the next
    // update(), so this is safe from any handler, and objects made after it stay.
    void clear();
    // A marked object still receives events until the deletion pass; it can ask here.
    bool isMarkedForDeletion(const Object* object) const;

    // The world's boundary; an object whose box leaves it gets an out event.
    Box getBoundary() const { return boundary; }
    void setBoundary(Box new_boundary) { boundary = new_boundary; }
    // The part of the world on screen, in cells; moving its corner scrolls the picture.
    Box getView() const { return view; }
    void setView(Box new_view) { view = new_view; }

    // The solid objects other than this one whose boxes the object's box would meet at where.
    ObjectList collisionsAt(const Object* object, Vector where) const;
    // 0 when the object moved to where, -1 when two BLOCKING objects stopped it.
    int tryMove(Object* object, Vector where);

    // Deletes the marked objects, then moves every object that has a velocity.
    void update();
    // Altitudes 0 to MAX_ALTITUDE_LEVEL, lowest first; objects outside the view are
    // skipped, view objects never.
    void draw();

private:
    WorldManager();

    ObjectList objects;
    ObjectList pending_deletions;
    // Objects that found the world full, held for the shut-down to delete.
    std::vector<Object*> unplaced;
    // Said once each time the world fills up.
    bool full_reported = false;
    Box boundary;
    Box view;
};

}  // namespace tw
