#pragma once

#include "Object.h"

// The ground of the tower and the first object a dropped crate can land on. It moves
// down with the stacked crates and is deleted once it has scrolled out.
class TowerBase : public tw::Object {
public:
    TowerBase();

    // Steps set its speed to the scroll speed; leaving the world deletes it.
    int eventHandler(const tw::Event* event) override;
};
