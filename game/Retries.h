#pragma once

#include "ViewObject.h"

// The games started since the program began, one dollar each, bottom left in green.
class Retries : public tw::ViewObject {
public:
    Retries();

    int eventHandler(const tw::Event* event) override;
};
