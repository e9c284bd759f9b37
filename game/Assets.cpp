/*
 * Binds the game's labels to files in one constant table and walks it for two jobs, loading and
 * setting volumes. loadResources hands each row to load, which picks the resource manager's call
 * by the row's kind. setVolumes goes over the same rows and looks sounds and tracks up again by
 * label, so a new sound or music row is both loaded and given its volume with no other change
 * here. The resource manager holds what was loaded; this code keeps no state of its own.
 */
#include "Assets.h"

#include "Music.h"
#include "ResourceManager.h"
#include "Sound.h"

namespace {

// A new kind needs its own case in load and, if it can be heard, a branch in setVolumes.
enum class AssetKind : int { SPRITE, SOUND, MUSIC };

// The pointers refer to string literals, so the table can be constexpr and no row has anything to
// free.
struct Asset {
    AssetKind kind;
    const char* label;
    const char* file;
};

// The only place where a label is bound to a file.
constexpr Asset assets[] = {
    {AssetKind::SPRITE, "red-goober", "sprites/red-goober-spr.txt"},
    {AssetKind::SPRITE, "green-goober", "sprites/green-goober-spr.txt"},
    {AssetKind::SPRITE, "blue-goober", "sprites/blue-goober-spr.txt"},
    {AssetKind::SPRITE, "yellow-goober", "sprites/yellow-goober-spr.txt"},
    {AssetKind::SPRITE, "magenta-goober", "sprites/magenta-goober-spr.txt"},
    {AssetKind::SPRITE, "cyan-goober", "sprites/cyan-goober-spr.txt"},
    {AssetKind::SPRITE, "game-over", "sprites/game-over-spr.txt"},
    {AssetKind::SPRITE, "game-start", "sprites/game-start-spr.txt"},
    {AssetKind::SPRITE, "credits", "sprites/credits-spr.txt"},
    {AssetKind::SPRITE, "insert-coin", "sprites/insert-coin-spr.txt"},
    {AssetKind::SPRITE, "tower-base", "sprites/tower-base-spr.txt"},
    {AssetKind::SPRITE, "highest-point", "sprites/highest-point-spr.txt"},
    {AssetKind::SPRITE, "star", "sprites/star-spr.txt"},
    {AssetKind::SPRITE, "planet", "sprites/planet-spr.txt"},
    {AssetKind::SPRITE, "prize-nothing", "sprites/prize-nothing-spr.txt"},
    {AssetKind::SPRITE, "prize-toilet-paper", "sprites/prize-toilet-paper-spr.txt"},
    {AssetKind::SPRITE, "prize-eggs", "sprites/prize-eggs-spr.txt"},
    {AssetKind::SPRITE, "prize-socks", "sprites/prize-socks-spr.txt"},
    {AssetKind::SPRITE, "prize-otter", "sprites/prize-otter-spr.txt"},
    {AssetKind::SPRITE, "prize-crown", "sprites/prize-crown-spr.txt"},
    {AssetKind::SPRITE, "prize-car", "sprites/prize-car-spr.txt"},
    {AssetKind::SPRITE, "prize-liberty", "sprites/prize-liberty-spr.txt"},
    {AssetKind::SPRITE, "prize-cool", "sprites/prize-cool-spr.txt"},
    {AssetKind::SPRITE, "warning", "sprites/warning-spr.txt"},
    {AssetKind::SPRITE, "empty", "sprites/empty-spr.txt"},
    {AssetKind::SPRITE, "fast-scroll-bar", "sprites/fast-scroll-bar-spr.txt"},
    {AssetKind::SOUND, "crate-drop", "sounds/crate-drop.wav"},
    {AssetKind::SOUND, "crate-stack", "sounds/crate-stack.wav"},
    {AssetKind::SOUND, "crate-explode", "sounds/crate-explode.wav"},
    {AssetKind::MUSIC, "menu-music", "sounds/menu-music.wav"},
    {AssetKind::MUSIC, "game-music", "sounds/game-music.wav"},
    {AssetKind::MUSIC, "prize-music", "sounds/prize-music.wav"},
};

// The file goes first and the label second, the reverse of the row's order; both are plain
// strings, so a swap would still compile.
int load(const Asset& asset) {
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    switch (asset.kind) {
        case AssetKind::SPRITE:
            return resources.loadSprite(asset.file, asset.label);
        case AssetKind::SOUND:
            return resources.loadSound(asset.file, asset.label);
        case AssetKind::MUSIC:
            return resources.loadMusic(asset.file, asset.label);
    }
    // Reached only if kind holds none of the three values; loadResources then stops as it does for
    // a failed load.
    return -1;
}

}  // namespace

int loadResources() {
    for (const Asset& asset : assets) {
        if (load(asset) != 0) {
            return -1;
        }
    }
    return 0;
}

// Reaches only what the manager holds at the time of the call, so volumes set before loadResources
// has run must be set again afterwards. Both values are passed on unclamped, and sprite rows match
// neither branch.
void setVolumes(int music_volume, int effects_volume) {
    tw::ResourceManager& resources = tw::ResourceManager::getInstance();
    for (const Asset& asset : assets) {
        if (asset.kind == AssetKind::MUSIC) {
            if (tw::Music* music = resources.getMusic(asset.label)) {
                music->setVolume(music_volume);
            }
        } else if (asset.kind == AssetKind::SOUND) {
            if (tw::Sound* sound = resources.getSound(asset.label)) {
                sound->setVolume(effects_volume);
            }
        }
    }
}
