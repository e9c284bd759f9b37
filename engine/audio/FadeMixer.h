#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "AudioBackend.h"

namespace tw {

// A voice's fades, for a back end that streams to its device in chunks: the clip's
// frames mixed into the chunks made here, with the gain applied frame by frame, so a
// fade starts at the very next frame made, whenever the device last asked; what the
// device has queued already (QUEUED_CHUNKS at most) plays out first. A run started over
// is mixed out under the new one. The calls of AudioVoice come from the main thread,
// mix() and seek() from the device's; they share a lock.
class FadeMixer {
public:
    // About 23 ms at 44100 Hz: long enough that a streaming thread that looks in every
    // 10 ms keeps the device fed on a busy machine, short enough that a fade is heard soon.
    static constexpr size_t CHUNK_FRAMES = 1024;
    // The chunks the device keeps queued.
    static constexpr int QUEUED_CHUNKS = 3;

    explicit FadeMixer(AudioClip clip);
    FadeMixer(const FadeMixer&) = delete;
    FadeMixer& operator=(const FadeMixer&) = delete;

    // As AudioVoice's; play() is true when the stream had ended, and must start again.
    [[nodiscard]] bool play(bool loop);
    void stop();
    void pause();
    void resume();

    // The next chunk, CHUNK_FRAMES frames; false, with no chunk, once the sound has
    // ended and every chunk queued at the device is silence.
    bool mix(const int16_t*& samples, size_t& sample_count);
    // The main run to this frame.
    void seek(size_t frame);

private:
    // One run through the frames: where it has got to and how loud it is, its gain
    // moving by `step` each frame, between 0 and 1.
    struct Run {
        bool on = false;
        bool loop = false;
        size_t frame = 0;
        double gain = 0.0;
        double step = 0.0;
    };

    // The run's next frame into the chunk, added at its gain; false once it has ended.
    bool mixFrame(Run& run, size_t at);
    bool sounding() const { return main.on || old.on; }

    const AudioClip clip;
    const size_t frames;
    const double fade_step;

    std::mutex mutex;
    Run main;
    // The run a play() started over, fading out.
    Run old;
    // The main run holds its place once faded out, rather than ending.
    bool pausing = false;
    // Chunks of silence made since the last run ended; after as many as the device
    // queues, nothing of the sound is left to hear and the stream ends.
    int silent_chunks = 0;
    bool ended = true;
    std::vector<double> mixed;
    std::vector<int16_t> chunk;
};

}  // namespace tw
