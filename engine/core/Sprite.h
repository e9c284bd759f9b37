#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Color.h"
#include "Frame.h"

namespace tw {

// A labelled sequence of frames of one size, in one colour unless a frame gives each
// character its own (Frame::getColors()), built by the resource
// manager's loadSprite() and never changed afterwards. Holds at most the capacity
// it was created with; addFrame() on a full sprite returns -1.
class Sprite {
public:
    // An empty sprite with room for that many frames.
    explicit Sprite(int max_frame_count);

    // Characters across every frame.
    int getWidth() const { return width; }
    void setWidth(int new_width) { width = new_width; }
    // Rows of every frame.
    int getHeight() const { return height; }
    void setHeight(int new_height) { height = new_height; }
    // The frames the sprite has room for.
    int getMaxFrameCount() const { return max_frame_count; }
    // The frames added so far.
    int getFrameCount() const { return frame_count; }
    // The colour every character is drawn in; WHITE by default.
    Color getColor() const { return color; }
    void setColor(Color new_color) { color = new_color; }
    // Game-loop frames each sprite frame shows; 1 or less advances every frame.
    int getSlowdown() const { return slowdown; }
    void setSlowdown(int new_slowdown) { slowdown = new_slowdown; }
    // The character that is never drawn, so what lies below shows through; none by
    // default, when every character (spaces too) covers its cell.
    std::optional<char> getTransparent() const { return transparent; }
    void setTransparent(std::optional<char> character) { transparent = character; }
    // The label the resource manager finds the sprite by.
    const std::string& getLabel() const { return label; }
    void setLabel(std::string new_label);

    // Appends a copy of the frame.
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
    std::optional<char> transparent;
    std::unique_ptr<Frame[]> frames;
    std::string label;
};

}  // namespace tw
