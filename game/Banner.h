#pragma once

#include <string>

#include "Color.h"
#include "Vector.h"
#include "ViewObject.h"

// Draws the text in the view, its middle character on the cell at centre.
void drawText(const std::string& text, tw::Vector centre, tw::Color color);

// A line of text over everything, such as "PAUSED" or "DEMO", for as long as it is in
// the world. Its type is "Banner".
class Banner : public tw::ViewObject {
public:
    Banner(std::string text, float row, tw::Color color);

    int draw() override;

private:
    std::string text;
};
