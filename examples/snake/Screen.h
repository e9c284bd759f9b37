#pragma once

#include <tallowick/Object.h>

namespace snake {

// A full-screen picture in the middle of the view that waits for a key: on the release
// of Space it moves on, on the release of Escape the program ends.
class Screen : public tw::Object {
public:
    int eventHandler(const tw::Event* event) override;

protected:
    explicit Screen(const char* sprite);

    // Called on the release of Space.
    virtual void proceed() = 0;
};

}  // namespace snake
