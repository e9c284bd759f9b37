/*
 * Looks sounds and tracks up by label in the resource manager on each call and starts or stops
 * them, checking for null here so that callers can pass a failed lookup straight on to a stop.
 */
#include "Audio.h"

#include "Music.h"
#include "ResourceManager.h"
#include "Sound.h"

tw::Music* startMusic(const std::string& label) {
    tw::Music* music = tw::ResourceManager::getInstance().getMusic(label);
    if (music != nullptr) {
        music->play(true);
    }
    return music;
}

void stopMusic(tw::Music* music) {
    if (music != nullptr) {
        music->stop();
    }
}

tw::Sound* playSound(const std::string& label) {
    tw::Sound* sound = tw::ResourceManager::getInstance().getSound(label);
    if (sound != nullptr) {
        sound->play(false);
    }
    return sound;
}

void stopSound(tw::Sound* sound) {
    if (sound != nullptr) {
        sound->stop();
    }
}
