#pragma once

#include "Object.h"

// The black-out of the Windowed modifier: every cell outside a band 49 columns wide,
// framed by dots and centred on the top of the tower, is painted black over what the
// lower altitudes drew. The view objects above it stay visible.
class Window : public tw::Object {
public:
    Window();

    // Paints the black-out; always 0.
    int draw() override;

    // The column the band is centred on.
    int getColumn() const { return column; }

private:
    // Follows the top while the game runs; once it has ended the top may be a deleted
    // crate, so the band stays where it last was.
    int column = 0;
};
