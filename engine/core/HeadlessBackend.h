#pragma once

#include "CellGrid.h"
#include "DisplayBackend.h"

namespace tw {

// No window and no X display: the grid of the default window, its frames kept cell by
// cell as a player would see them in the terminal, for a game's tests to read back.
class HeadlessBackend : public DisplayBackend {
public:
    int open(const LayOut& lay_out) override;
    void close() override {}
    int draw(Vector cell, Vector pixel, char ch, Color color) override;
    void present() override;
    const CellGrid* shownCells() const override { return &shown; }

private:
    // The frame being drawn and the one last presented.
    CellGrid drawing;
    CellGrid shown;
};

}  // namespace tw
