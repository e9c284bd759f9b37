#pragma once

#include <string>

#include "Color.h"
#include "Object.h"

namespace tw {

// The nine anchors of a view object: three rows by three columns of the view.
enum class ViewObjectLocation : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// A heads-up display item: a label and a value, anchored at one of nine places of
// the view. It never collides, sits at the top altitude and is drawn every frame,
// in view or not. Its value follows view events whose tag equals its label.
class ViewObject : public Object {
public:
    ViewObject();

    // 1 for a view event meant for this object; otherwise Object's result.
    int eventHandler(const Event* event) override;
    // Draws " label value " (without the spaces at the ends when there is no border),
    // centred on the position.
    int draw() override;

    // Places the object by the view's extents; a value outside the nine anchors is
    // reported and puts the object at (0, 0).
    void setLocation(ViewObjectLocation new_location);
    ViewObjectLocation getLocation() const { return location; }

    // The label shown before the value, and the tag of the view events it follows.
    void setLabel(std::string new_label);
    const std::string& getLabel() const { return label; }
    // The number shown after the label.
    void setValue(int new_value) { value = new_value; }
    int getValue() const { return value; }
    // With a border the top anchors sit one row lower and the bottom ones one row higher.
    void setBorder(bool new_border);
    bool getBorder() const { return border; }
    // The colour of the whole item; WHITE by default.
    void setColor(Color new_color) { color = new_color; }
    Color getColor() const { return color; }

private:
    std::string label;
    int value = 0;
    bool border = true;
    Color color = Color::WHITE;
    ViewObjectLocation location = ViewObjectLocation::TopCenter;
};

}  // namespace tw
