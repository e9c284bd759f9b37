#pragma once

#include "ViewObject.h"

// The score of the game in progress, bottom right in yellow: 10 for every stacked crate.
class Points : public tw::ViewObject {
public:
    Points();

    int eventHandler(const tw::Event* event) override;
};
