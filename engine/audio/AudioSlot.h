#pragma once

#include <memory>
#include <string>

#include "AudioBackend.h"

namespace tw {

// What a Sound or a Music holds, and their one way of loading: a file checked by the
// engine's loader, decoded at once or at its first play, and the voice the back end made
// of it. Before a voice is made, and after a load fails, it plays nothing.
class AudioSlot {
public:
    enum class Decoding : int { AT_LOAD, AT_FIRST_PLAY };

    // -1 when the file does not open as audio or holds no samples, or, decoded at load,
    // cannot be played.
    [[nodiscard]] int load(const std::string& filename, Decoding decoding);
    void play(bool loop);
    void stop();
    void pause();
    void resume();
    // Already clamped; kept for a voice made later.
    void setVolume(int new_volume);
    void unload();

private:
    [[nodiscard]] bool makeVoice(const class AudioFile& file);

    // The file still to decode, at the first play.
    std::string undecoded;
    std::unique_ptr<AudioVoice> voice;
    int volume = 100;
};

}  // namespace tw
