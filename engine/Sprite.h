#pragma once

#include <memory>
#include <string>

#include "Color.h"
#include "Frame.h"

namespace tw {

// A labelled sequence of frames of one size and one colour, built by the resource
// manager's loadSprite() and never changed afterwards. Holds at most the capacity
// it was created with; addFrame() on a full sprite returns -1.
class Sprite {
public:
    explicit Sprite(int max_frame_count);

    int getWidth() const { return width; }
    void setWidth(int new_width) { width = new_width; }
    int getHeight() const { return height; }
    void setHeight(int new_height) { height = new_height; }
    int getMaxFrameCount() const { return max_frame_count; }
    int getFrameCount() const { return frame_count; }
    Color getColor() const { return color; }
    void setColor(Color new_color) { color = new_color; }
    // Game-loop frames each sprite frame shows; 1 or less advances every frame.
    int getSlowdown() const { return slowdown; }
    void setSlowdown(int new_slowdown) { slowdown = new_slowdown; }
    const std::string& getLabel() const { return label; }
    void setLabel(std::string new_label);

    [[nodiscard]] int addFrame(Frame frame);
    // A copy of the frame, or the empty frame for an index outside 0..frame_count-1.
    Frame getFrame(int index) const;
    // The frame itself for drawing, or null outside 0..frame_count-1.
    const Frame* frameAt(int index) const;

private:
    int width = 0;
    int height = 0;
    int max_frame_count;
    int frame_count = 0;
    Color color = Color::WHITE;
    int slowdown = 0;
    std::unique_ptr<Frame[]> frames;
    std::string label;
};

}  // namespace tw
