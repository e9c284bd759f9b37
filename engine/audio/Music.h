#pragma once

#include <memory>
#include <string>

namespace tw {

// One music track, checked when it loads and decoded whole when it first plays.
// Without a sound device it is checked all the same (so a bad file still fails) but
// plays nothing.
class Music {
public:
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Checks the file; -1 when it does not open as audio or holds no samples.
    [[nodiscard]] int load(const std::string& filename);
    // Starts the track from its beginning; with loop it starts over at its end.
    void play(bool loop);
    // Fades the track out over a few milliseconds, a fade already running going on as
    // it was; the next play() starts it from the beginning.
    void stop();
    // Fades the track out and holds it where it is. Nothing when not playing.
    void pause();
    // Fades back in from where pause() held the track. Nothing when not paused.
    void resume();

    // Lets go of what load() read, the label and the volume, stopping it at once if it
    // plays.
    void unload();

    // Its own volume, 0 (silence) to 100 (as recorded, the default), under the engine's
    // master volume (Mixer.h); outside values are clamped. Takes effect at once, and is
    // kept for every later play.
    void setVolume(int new_volume);
    int getVolume() const { return volume; }

    // The label the resource manager finds the track by.
    void setLabel(std::string new_label);
    const std::string& getLabel() const { return label; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string label;
    int volume = 100;
};

}  // namespace tw
