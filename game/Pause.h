#pragma once

namespace tw {
class Music;
}

// The pause of a game in progress. P pauses and resumes; losing the window's focus
// pauses. While paused the engine holds the world still (no step, no movement, no
// animation), the game music and the sound effects wait, the crate ignores Space and
// "PAUSED" stands over the field.
namespace Pause {

// P pressed while a game runs, with the game's music.
void toggle(tw::Music* music);
// The window lost its focus: a game running (not the attract mode's) pauses. The pause
// comes as a P press of the game's own, one that a recording keeps, so a replay pauses
// on the same frame. The input manager's focus-loss handler.
void onFocusLost();
bool isPaused();

}  // namespace Pause
