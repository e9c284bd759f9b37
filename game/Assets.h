#pragma once

// Registers the game's 32 sprites, sounds and music tracks, in a fixed order, with
// the resource manager. Stops at the first entry that fails: -1, and the entries
// before it stay registered.
[[nodiscard]] int loadResources();

// Every loaded track at the music volume and every sound effect at the effects volume,
// 0 to 100 percent.
void setVolumes(int music_volume, int effects_volume);
