#pragma once

#include "Object.h"

enum class ShakeAxis : int {
    Horizontal = 0,
    Vertical = 1,
};

// Jolts the whole picture by moving the world's view a fraction of a cell to and fro,
// less every step, then back to the origin. While it exists nothing else moves the view.
class ShakeController : public tw::Object {
public:
    ShakeController();

    // Replaces a shake in progress. Shaking lasts while the magnitude, multiplied by
    // decay after every step, stays above 0.05 of a cell.
    void shake(ShakeAxis new_axis, float new_magnitude, float new_decay);

    // Moves the view on every step; other events go to Object's handler.
    int eventHandler(const tw::Event* event) override;

    ShakeAxis getAxis() const { return axis; }
    float getMagnitude() const { return magnitude; }
    int getStepCount() const { return stepCount; }

private:
    ShakeAxis axis = ShakeAxis::Horizontal;
    float magnitude = 0.0f;
    float decay = 0.0f;
    // Steps seen since creation; the sine of it gives each shake an arbitrary phase.
    int stepCount = 0;
};
