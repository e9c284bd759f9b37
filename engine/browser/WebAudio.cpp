// The browser build's audio back end: WebAudio (audio.js), fed the samples the engine
// decoded, as every platform is.
#include <memory>
#include <string>

#include "AudioBackend.h"

extern "C" {
int tw_audio_open();
void tw_audio_master(int percent);
int tw_audio_make_voice(const int16_t* samples, int sample_count, int channels, int rate);
void tw_audio_play(int voice, int loop);
void tw_audio_stop(int voice);
void tw_audio_pause(int voice);
void tw_audio_resume(int voice);
void tw_audio_volume(int voice, int percent);
void tw_audio_free(int voice);
}

namespace tw {

namespace {

// The page holds the voice's buffer, copied from the clip, by its number.
class WebAudioVoice : public AudioVoice {
public:
    // Takes over a number that the page has already handed out; from here this object is its
    // owner, and the destructor gives it back.
    explicit WebAudioVoice(int number) : voice(number) {}
    ~WebAudioVoice() override { tw_audio_free(voice); }
    // A copy would hold the same number, and the two destructors would free one voice twice.
    WebAudioVoice(const WebAudioVoice&) = delete;
    WebAudioVoice& operator=(const WebAudioVoice&) = delete;

    void play(bool loop) override { tw_audio_play(voice, loop ? 1 : 0); }
    void stop() override { tw_audio_stop(voice); }
    void pause() override { tw_audio_pause(voice); }
    void resume() override { tw_audio_resume(voice); }
    void setVolume(int volume) override { tw_audio_volume(voice, volume); }

private:
    const int voice;
};

// Holds no state of its own: the master volume goes straight to the page, and each voice is
// reached through the number in its own object.
class WebAudio : public AudioBackend {
public:
    std::unique_ptr<AudioVoice> makeVoice(AudioClip clip) override {
        // The page's functions take plain ints, so the clip's counts and rate are narrowed here.
        // The returned number goes straight into the voice that will free it.
        return std::make_unique<WebAudioVoice>(
            tw_audio_make_voice(clip.samples, static_cast<int>(clip.sample_count),
                                static_cast<int>(clip.channels), static_cast<int>(clip.rate)));
    }
    void setMasterVolume(int volume) override { tw_audio_master(volume); }
    std::string describe() const override { return "WebAudio, from the player's first key"; }
};

}  // namespace

std::unique_ptr<AudioBackend> openPlatformAudio() {
    // Zero means the page could not open audio, and the caller gets null instead of a back end. As
    // WebAudio is made nowhere else, no voice can be asked for before a successful open.
    if (tw_audio_open() == 0) {
        return nullptr;
    }
    return std::make_unique<WebAudio>();
}

}  // namespace tw
