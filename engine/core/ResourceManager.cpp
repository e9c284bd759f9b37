/*
 * Loads sprites, sounds and music into fixed arrays and finds them again by label. Each array is
 * filled from the front, and its count marks both the end of the searches and the slot the next
 * load takes. Sprites are heap objects owned through their pointers, while sounds and music live
 * in the array slots themselves and are unloaded rather than deleted. Labels are not checked for
 * duplicates: the entry loaded first is the one found.
 */
#include "ResourceManager.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "LogManager.h"
#include "Sprite.h"
#include "SpriteFile.h"

namespace tw {

namespace {

// To standard output, and to the log at level 1.
void say(const char* message) {
    std::printf("%s", message);
    LogManager::getInstance().writeLog(1, "%s", message);
}

// Returns a pointer into the array itself, so the caller gets the stored sound or music and must
// not delete it; null when no label matches.
template <typename Slot>
Slot* findLabel(Slot* slots, int count, const std::string& label) {
    for (int i = 0; i < count; i++) {
        if (slots[i].getLabel() == label) {
            return &slots[i];
        }
    }
    return nullptr;
}

// A failed load leaves the count alone, so the next load reuses the same slot.
template <typename Slot>
int loadSlot(Slot* slots, int& count, int capacity, const std::string& filename, std::string label,
             const char* full_message, const char* failed_message) {
    if (count >= capacity) {
        say(full_message);
        return -1;
    }
    if (slots[count].load(filename) != 0) {
        LogManager::getInstance().writeLog(1, "%s", failed_message);
        return -1;
    }
    // Label and count change only after a successful load: with a count of 2 the file goes into
    // slot 2, and the searches see it once the count is 3.
    slots[count].setLabel(std::move(label));
    count++;
    return 0;
}

}  // namespace

ResourceManager::ResourceManager() {
    setType("ResourceManager");
}
ResourceManager::~ResourceManager() {
    shutDown();
}

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    // Sprites left from an earlier start are deleted here too; sounds and music are released only
    // by shutDown().
    deleteSprites();
    return Manager::startUp();
}

// May run more than once, as when the destructor follows an explicit call: the counts are 0 by
// then, so the loops do nothing.
void ResourceManager::shutDown() {
    deleteSprites();
    for (int i = 0; i < sound_count; i++) {
        sounds[i].unload();
    }
    sound_count = 0;
    for (int i = 0; i < music_count; i++) {
        music[i].unload();
    }
    music_count = 0;
    Manager::shutDown();
}

// Pointers handed out by getSprite() dangle after this, including those kept in an object's
// animation, so nothing may draw with them afterwards.
void ResourceManager::deleteSprites() {
    for (int i = 0; i < sprite_count; i++) {
        delete sprites[i];
    }
    sprite_count = 0;
}

int ResourceManager::loadSprite(std::string filename, std::string label) {
    // Tested before the file is read, so a full array costs no parsing and leaves no sprite to
    // free.
    if (sprite_count >= MAX_SPRITES) {
        refuseSprite("Sprite array full (" + std::to_string(sprite_count) + " / " +
                         std::to_string(MAX_SPRITES) + ").",
                     filename, ": not read");
        return -1;
    }
    std::unique_ptr<Sprite> sprite = readSpriteFile(filename);
    if (sprite == nullptr) {
        return -1;
    }
    sprite->setLabel(std::move(label));
    // The array takes ownership here; until this line the unique_ptr frees the sprite on an early
    // exit.
    sprites[sprite_count++] = sprite.release();
    return 0;
}

Sprite* ResourceManager::getSprite(std::string label) const {
    for (int i = 0; i < sprite_count; i++) {
        if (sprites[i]->getLabel() == label) {
            return sprites[i];
        }
    }
    // A missing sprite is reported as well as returned as null, unlike a missing sound or music,
    // where null is the only sign.
    say("\tERROR\t: ResourceManager.getSprite() - Sprite not found.\n");
    return nullptr;
}

int ResourceManager::loadSound(std::string filename, std::string label) {
    return loadSlot(sounds, sound_count, MAX_SOUNDS, filename, std::move(label),
                    "\tERROR\t: ResourceManager.loadSound() - Sound array full.\n",
                    "\tERROR\t: ResourceManager.loadSound() - Unable to load from file.\n");
}

Sound* ResourceManager::getSound(std::string label) {
    return findLabel(sounds, sound_count, label);
}

void ResourceManager::pauseSounds() {
    for (int i = 0; i < sound_count; i++) {
        sounds[i].pause();
    }
}

void ResourceManager::resumeSounds() {
    for (int i = 0; i < sound_count; i++) {
        sounds[i].resume();
    }
}

int ResourceManager::loadMusic(std::string filename, std::string label) {
    return loadSlot(music, music_count, MAX_MUSICS, filename, std::move(label),
                    "\tERROR\t: ResourceManager.loadMusic() - Music array full.\n",
                    "\tERROR\t: ResourceManager.loadMusic() - Unable to load from file.\n");
}

Music* ResourceManager::getMusic(std::string label) {
    return findLabel(music, music_count, label);
}

}  // namespace tw
