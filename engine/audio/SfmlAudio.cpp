// The native audio back end: OpenAL through SFML, each voice a stream fed by its own
// FadeMixer. Every SFML call of the engine's sound is in this file.
#include <fcntl.h>
#include <unistd.h>

#include <SFML/Audio/Listener.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Audio/SoundStream.hpp>
#include <SFML/System/Err.hpp>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>

#include "AudioBackend.h"
#include "FadeMixer.h"
#include "Terminal.h"

namespace tw {

namespace {

// While the device is opened, the sound libraries below SFML (ALSA, OpenAL Soft) print
// their own lines about a missing card straight to file descriptor 2. The engine's one
// warning says it all, so theirs go to /dev/null for that moment.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int null_device = open("/dev/null", O_WRONLY);
        if (saved >= 0 && null_device >= 0) {
            dup2(null_device, STDERR_FILENO);
        }
        if (null_device >= 0) {
            close(null_device);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved;
};

class SfmlVoice : public AudioVoice, private sf::SoundStream {
public:
    explicit SfmlVoice(AudioClip clip) : mixer(clip) { initialize(clip.channels, clip.rate); }
    ~SfmlVoice() override {
        // The stream's thread reads the mixer: it must be gone first.
        sf::SoundStream::stop();
    }

    void play(bool loop) override {
        // A new stream runs on a thread of its own, which must keep the main thread's
        // signals blocked.
        if (mixer.play(loop)) {
            const MainThreadSignalsHeld signals_held;
            sf::SoundStream::play();
        }
    }
    void stop() override { mixer.stop(); }
    void pause() override { mixer.pause(); }
    void resume() override { mixer.resume(); }
    // The stream's own gain, over the fades made in the samples.
    void setVolume(int volume) override { sf::SoundStream::setVolume(static_cast<float>(volume)); }

private:
    // On the stream's thread.
    bool onGetData(Chunk& data) override {
        size_t count = 0;
        const bool more = mixer.mix(data.samples, count);
        data.sampleCount = count;
        return more;
    }
    // Only the stream's own stop() seeks, back to the start.
    void onSeek(sf::Time offset) override {
        mixer.seek(static_cast<size_t>(offset.asMicroseconds()) * getSampleRate() / 1000000);
    }

    FadeMixer mixer;
};

class SfmlAudio : public AudioBackend {
public:
    // Keeps the device open (see openPlatformAudio).
    explicit SfmlAudio(std::unique_ptr<sf::SoundBuffer> device_holder)
        : holder(std::move(device_holder)) {}

    std::unique_ptr<AudioVoice> makeVoice(AudioClip clip) override {
        const MainThreadSignalsHeld signals_held;
        return std::make_unique<SfmlVoice>(std::move(clip));
    }
    // The listener's gain scales everything mixed, fades included.
    void setMasterVolume(int volume) override {
        sf::Listener::setGlobalVolume(static_cast<float>(volume));
    }
    std::string describe() const override { return "OpenAL (SFML)"; }

private:
    std::unique_ptr<sf::SoundBuffer> holder;
};

}  // namespace

// The first SFML audio object opens the device, and SFML reports on sf::err() when that
// fails (and again when the object then finds no context). A first object that reports
// nothing means a working device. Were it let go, the device would close with it, and
// closing waits for the device's mixer to wake (a dozen milliseconds of the start-up):
// the back end keeps it, and the device stays open for the voices to come. The device's
// mixing thread starts here, and keeps the main thread's signals blocked.
std::unique_ptr<AudioBackend> openPlatformAudio() {
    const MainThreadSignalsHeld signals_held;
    std::ostringstream reported;
    std::unique_ptr<sf::SoundBuffer> first;
    {
        const QuietStandardError quiet;
        std::streambuf* const previous = sf::err().rdbuf(reported.rdbuf());
        first = std::make_unique<sf::SoundBuffer>();
        if (!reported.str().empty()) {
            first.reset();
        }
        sf::err().rdbuf(previous);
    }
    if (!reported.str().empty()) {
        return nullptr;
    }
    return std::make_unique<SfmlAudio>(std::move(first));
}

}  // namespace tw
