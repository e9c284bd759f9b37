#pragma once

namespace snake {

// The sprites and the bite, from the data folder; -1 when one does not load.
int loadAssets();

}  // namespace snake
