#pragma once

#include <SFML/Audio/SoundStream.hpp>
#include <SFML/Config.hpp>
#include <cstddef>
#include <mutex>
#include <vector>

namespace tw {

// Samples held whole in memory and played from there, for Sound and Music. Nothing
// starts or stops in a step, which is heard as a click: a stop fades out, a pause fades
// out and holds the place, a resume fades in from that place, and a sound started over
// fades its old run out under the new one. The samples are streamed to the device in
// chunks made here, with the gain applied sample by sample, so a fade starts at the
// very next sample made, whenever the mixer last asked; what the device has queued
// already (three chunks at most) plays out first.
class FadingSound : private sf::SoundStream {
public:
    static constexpr int FADE_MILLISECONDS = 20;

    FadingSound() = default;
    ~FadingSound() override;
    FadingSound(const FadingSound&) = delete;
    FadingSound& operator=(const FadingSound&) = delete;

    // False when the samples cannot be played (no frames, or not mono or stereo).
    [[nodiscard]] bool load(const std::vector<sf::Int16>& samples, unsigned int channels,
                            unsigned int rate);

    // From the start; a sound still playing starts over.
    void play(bool loop);
    void stop();
    // Holds the sound where it is, or goes on from there; nothing when not playing.
    void pause();
    void resume();
    // The sound's own gain, 0 to 100 percent; the fade keeps it.
    void setVolume(int volume);

private:
    // One run through the samples: where it has got to and how loud it is, its gain
    // moving by `step` each frame, between 0 and 1.
    struct Voice {
        bool on = false;
        bool loop = false;
        size_t frame = 0;
        double gain = 0.0;
        double step = 0.0;
    };

    bool onGetData(Chunk& data) override;
    void onSeek(sf::Time offset) override;

    // The voice's next frame into the chunk, added at its gain; false once it has ended.
    bool mixFrame(Voice& voice, size_t at);
    bool sounding() const { return main.on || old.on; }

    std::vector<sf::Int16> samples;
    size_t frames = 0;
    unsigned int channels = 1;
    double fade_step = 1.0;

    // Shared with the stream's thread.
    std::mutex mutex;
    Voice main;
    // The run a play() started over, fading out.
    Voice old;
    // The main voice holds its place once faded out, rather than ending.
    bool pausing = false;
    // Chunks of silence made since the last voice ended; after as many as the device
    // queues, nothing of the sound is left to hear and the stream ends.
    int silent_chunks = 0;
    bool ended = true;
    std::vector<double> mixed;
    std::vector<sf::Int16> chunk;
};

}  // namespace tw
