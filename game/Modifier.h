#pragma once

#include "ViewObject.h"

class Window;

enum class ModifierKind : int {
    Speedy = 0,    // the crate sweeps 1.25 times as fast
    Swing = 1,     // the sweep slows towards both ends
    Windowed = 2,  // everything but a band around the tower is blacked out
};

// A timed handicap, shown at the top centre with the whole seconds it has left. When
// its time is up it removes itself and its window and clears the controller's modifier.
class Modifier : public tw::ViewObject {
public:
    Modifier(ModifierKind kind, int duration);

    // Counts steps down; other events go to the view object's handler.
    int eventHandler(const tw::Event* event) override;

    ModifierKind getKind() const { return kind; }
    int getRemaining() const { return remaining; }
    Window* getWindow() const { return windowObject; }

private:
    ModifierKind kind;
    int remaining;
    // Owned by the world; the modifier only marks it when it expires.
    Window* windowObject = nullptr;
};
