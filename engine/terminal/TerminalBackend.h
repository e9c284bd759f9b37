#pragma once

#include <memory>
#include <string>

#include "DisplayBackend.h"

namespace tw {

class TerminalDisplay;

// The grid drawn in the terminal the program runs in: no X display and no font. The
// terminal is restored on close().
class TerminalBackend : public DisplayBackend {
public:
    // title: the game's name, for the message shown while the terminal is too small.
    explicit TerminalBackend(std::string title);
    ~TerminalBackend() override;

    int open(const LayOut& lay_out) override;
    void close() override;
    int draw(Vector cell, Vector pixel, char ch, Color color) override;
    void present() override;
    void setPalette(Palette new_palette) override;
    Terminal* terminal() const override { return device.get(); }

private:
    std::string title;
    Palette palette = Palette::STANDARD;
    std::unique_ptr<Terminal> device;
    std::unique_ptr<TerminalDisplay> display;
};

}  // namespace tw
