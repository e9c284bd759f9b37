#include "FadingSound.h"

#include <algorithm>
#include <cmath>

#include "Terminal.h"

namespace tw {

namespace {

// About 23 ms at 44100 Hz: long enough that the stream's thread, which looks in every
// 10 ms, keeps the device fed on a busy machine, short enough that a fade is heard soon.
constexpr size_t CHUNK_FRAMES = 1024;
// The chunks the stream keeps queued at the device.
constexpr int QUEUED_CHUNKS = 3;

}  // namespace

FadingSound::~FadingSound() {
    // The stream's thread reads the members: it must be gone before they are.
    sf::SoundStream::stop();
}

bool FadingSound::load(const std::vector<sf::Int16>& decoded, unsigned int channel_count,
                       unsigned int rate) {
    if (channel_count < 1 || channel_count > 2 || rate == 0 || decoded.size() < channel_count) {
        return false;
    }
    samples = decoded;
    channels = channel_count;
    frames = samples.size() / channels;
    fade_step = 1000.0 / (static_cast<double>(rate) * FADE_MILLISECONDS);
    mixed.assign(CHUNK_FRAMES * channels, 0.0);
    chunk.assign(CHUNK_FRAMES * channels, 0);
    initialize(channels, rate);
    return true;
}

void FadingSound::play(bool loop) {
    bool start = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (main.on && main.gain > 0.0) {
            old = main;
            old.step = -fade_step;
        }
        main = Voice{true, loop, 0, 1.0, 0.0};
        pausing = false;
        silent_chunks = 0;
        start = ended;
        ended = false;
    }
    // A stream still running takes the new voice in its next chunk. A new one runs on
    // a thread of its own, which must keep the main thread's signals blocked.
    if (start) {
        const MainThreadSignalsHeld signals_held;
        sf::SoundStream::play();
    }
}

void FadingSound::stop() {
    const std::lock_guard<std::mutex> lock(mutex);
    pausing = false;
    if (main.gain <= 0.0) {
        main.on = false;
    } else {
        // A fade already running goes on as it was.
        main.step = std::min(main.step, -fade_step);
    }
}

// The stream's own gain, over the fades made in the samples.
void FadingSound::setVolume(int volume) {
    sf::SoundStream::setVolume(static_cast<float>(volume));
}

void FadingSound::pause() {
    const std::lock_guard<std::mutex> lock(mutex);
    // A sound fading out for a stop is left to end.
    if (main.on && !pausing && main.step >= 0.0) {
        pausing = true;
        main.step = -fade_step;
    }
}

void FadingSound::resume() {
    const std::lock_guard<std::mutex> lock(mutex);
    if (main.on && pausing) {
        pausing = false;
        main.step = fade_step;
    }
}

// The one place a gain is applied to the samples.
bool FadingSound::mixFrame(Voice& voice, size_t at) {
    if (voice.gain <= 0.0 && voice.step <= 0.0) {
        // Faded out by a pause: the place is held.
        return true;
    }
    if (voice.frame >= frames) {
        if (!voice.loop) {
            return false;
        }
        voice.frame = 0;
    }
    for (unsigned int c = 0; c < channels; c++) {
        mixed[at * channels + c] += samples[voice.frame * channels + c] * voice.gain;
    }
    voice.frame++;
    voice.gain += voice.step;
    if (voice.gain >= 1.0) {
        voice.gain = 1.0;
        voice.step = 0.0;
    } else if (voice.gain <= 0.0) {
        voice.gain = 0.0;
        voice.step = 0.0;
        return &voice == &main && pausing;
    }
    return true;
}

// On the stream's thread.
bool FadingSound::onGetData(Chunk& data) {
    const std::lock_guard<std::mutex> lock(mutex);
    std::fill(mixed.begin(), mixed.end(), 0.0);
    for (size_t at = 0; at < CHUNK_FRAMES; at++) {
        for (Voice* voice : {&main, &old}) {
            if (voice->on) {
                voice->on = mixFrame(*voice, at);
            }
        }
    }
    for (size_t i = 0; i < mixed.size(); i++) {
        chunk[i] = static_cast<sf::Int16>(std::clamp(std::lround(mixed[i]), -32768L, 32767L));
    }
    data.samples = chunk.data();
    data.sampleCount = chunk.size();
    silent_chunks = sounding() ? 0 : silent_chunks + 1;
    // Every chunk still queued is silence: a stream started afresh cuts nothing heard.
    if (silent_chunks > QUEUED_CHUNKS) {
        ended = true;
        data.sampleCount = 0;
        return false;
    }
    return true;
}

// Only the stream's own stop() seeks, back to the start.
void FadingSound::onSeek(sf::Time offset) {
    const std::lock_guard<std::mutex> lock(mutex);
    const auto frame = static_cast<size_t>(offset.asMicroseconds()) * getSampleRate() / 1000000;
    main.frame = std::min(frame, frames);
}

}  // namespace tw
