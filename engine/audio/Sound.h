#pragma once

#include <memory>
#include <string>

namespace tw {

// One sound effect, decoded whole into memory. Without a sound device it loads
// (so a bad file still fails) but plays nothing.
class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Reads the whole file; -1 when it is missing, not audio or damaged.
    [[nodiscard]] int load(const std::string& filename);
    // Plays the sound from its start, once or, with loop, until stop().
    void play(bool loop);
    // Fades the sound out over a few milliseconds if it plays.
    void stop();
    // Fades the sound out and holds it where it is; nothing when not playing.
    void pause();
    // Fades back in from where pause() held the sound; nothing when not paused.
    void resume();

    // Lets go of what load() read, the label and the volume, stopping it at once if it
    // plays.
    void unload();

    // Its own volume, 0 (silence) to 100 (as recorded, the default), under the engine's
    // master volume (Mixer.h); outside values are clamped. Takes effect at once, and is
    // kept for every later play.
    void setVolume(int new_volume);
    int getVolume() const { return volume; }

    // The label the resource manager finds the sound by.
    void setLabel(std::string new_label);
    const std::string& getLabel() const { return label; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string label;
    int volume = 100;
};

}  // namespace tw
