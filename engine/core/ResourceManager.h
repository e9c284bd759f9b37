#pragma once

#include <string>

#include "Manager.h"
#include "Music.h"
#include "Sound.h"

namespace tw {

class Sprite;

// The sprite table's size.
inline constexpr int MAX_SPRITES = 500;
// The sound slots.
inline constexpr int MAX_SOUNDS = 50;
// The music slots.
inline constexpr int MAX_MUSICS = 50;
// More frames than this in a sprite file is taken for a damaged file: a count of
// empty frames needs no bytes in the file, so the file size cannot bound it.
inline constexpr int MAX_SPRITE_FRAMES = 10000;

// Every sprite, sound and music track, each found by a byte-exact label; the first
// match wins. Nothing starts it: it is used from its first getInstance() on.
// startUp() deletes the sprites loaded before; shutDown() deletes every sprite and
// empties the sound and music slots, which then load anew. A pointer to a sound or a
// track stays valid, to an empty slot that plays nothing, or to what loads into it.
class ResourceManager : public Manager {
public:
    // The one resource manager.
    static ResourceManager& getInstance();
    ~ResourceManager() override;

    [[nodiscard]] int startUp() override;
    void shutDown() override;

    // Reads a sprite file; -1 with a message when the table is full (500) or the
    // file cannot be read as a sprite.
    [[nodiscard]] int loadSprite(std::string filename, std::string label);
    // Prints "Sprite not found." when there is none.
    Sprite* getSprite(std::string label) const;

    // -1 when all 50 slots are used (said on standard output) or the file does not load.
    [[nodiscard]] int loadSound(std::string filename, std::string label);
    // Null when no sound has that label.
    Sound* getSound(std::string label);
    // Every loaded sound that plays fades out and holds its place, for a game's pause.
    void pauseSounds();
    // Every sound pauseSounds() held fades back in from its place.
    void resumeSounds();
    // -1 when all 50 slots are used or the file does not open.
    [[nodiscard]] int loadMusic(std::string filename, std::string label);
    // Null when no music track has that label.
    Music* getMusic(std::string label);

    // The sprites loaded.
    int getSpriteCount() const { return sprite_count; }
    // The sounds loaded.
    int getSoundCount() const { return sound_count; }
    // The music tracks loaded.
    int getMusicCount() const { return music_count; }

private:
    ResourceManager();
    void deleteSprites();

    Sprite* sprites[MAX_SPRITES] = {};
    int sprite_count = 0;
    Sound sounds[MAX_SOUNDS];
    int sound_count = 0;
    Music music[MAX_MUSICS];
    int music_count = 0;
};

}  // namespace tw
