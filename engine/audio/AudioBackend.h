#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tw {

// The seam between Sound and Music, the same on every platform, and the platform's sound
// output. The engine's own loader (AudioFile) reads and checks every file and hands the
// back end decoded samples, so every platform plays the very same samples; the back end
// makes a voice of them and plays it.
//
// One back end serves the process. AudioDevice opens it once, at the first sound or track
// loaded, by calling openPlatformAudio(), which each build defines once in the sources of
// its platform back end (natively SfmlAudio.cpp: OpenAL through SFML). Where that finds no
// device, AudioDevice warns once and takes the silent back end instead, and the game plays
// on without sound. Every call comes from the main thread; a back end that mixes on a
// thread of its own keeps that to itself.

// Decoded samples: interleaved signed 16-bit in the machine's byte order, `channels`
// (1 or 2) to a frame, `rate` frames a second (1 to 192000), at least one whole frame.
// `owner` keeps `samples` alive: a back end that plays from them keeps the clip (or a copy
// of it, which shares the owner) as long as it needs them. Nobody writes to them.
struct AudioClip {
    const int16_t* samples = nullptr;
    size_t sample_count = 0;
    unsigned int channels = 1;
    unsigned int rate = 0;
    std::shared_ptr<const void> owner;

    size_t frameCount() const { return channels == 0 ? 0 : sample_count / channels; }
};

// One clip made playable, at volume 100 until told otherwise. Nothing may start or stop
// in a step, which is heard as a click: a stop fades out, a pause fades out and holds
// the place, a resume fades in from there, and a voice started over fades its old run
// out under the new one, each fade a linear ramp of gain over FADE_MILLISECONDS.
class AudioVoice {
public:
    static constexpr int FADE_MILLISECONDS = 20;

    // Silent at once; the clip is let go.
    virtual ~AudioVoice() = default;

    // From the first frame, once or, with loop, over and over until stop(); a voice still
    // sounding starts over, its old run fading out under the new one.
    virtual void play(bool loop) = 0;
    // Fades out; a fade already running goes on as it was. The next play() starts from
    // the first frame. Nothing when not sounding.
    virtual void stop() = 0;
    // Fades out and holds the place. Nothing when not playing, or fading out for a stop.
    virtual void pause() = 0;
    // Fades back in from the place pause() held. Nothing when not paused.
    virtual void resume() = 0;
    // The voice's own gain, 0 (silence) to 100 (as decoded) percent of the amplitude,
    // already clamped; at once, over the fades, and kept for every later play.
    virtual void setVolume(int volume) = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A voice for the clip, or null when this device cannot play it (the load fails).
    virtual std::unique_ptr<AudioVoice> makeVoice(AudioClip clip) = 0;
    // The gain over every voice, 0 to 100 percent of the amplitude, already clamped: the
    // Mixer's master volume, 0 while muted. At once, for what plays now and later.
    virtual void setMasterVolume(int volume) = 0;
    // What the log says the game's sound goes through.
    virtual std::string describe() const = 0;
};

// The platform's back end with its device open, or null when no device opens. Defined
// by the build's platform back end; called once per process, by AudioDevice only.
std::unique_ptr<AudioBackend> openPlatformAudio();

}  // namespace tw
