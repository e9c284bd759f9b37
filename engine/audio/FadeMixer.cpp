#include "FadeMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tw {

FadeMixer::FadeMixer(AudioClip played)
    : clip(std::move(played)),
      frames(clip.frameCount()),
      fade_step(1000.0 / (static_cast<double>(clip.rate) * AudioVoice::FADE_MILLISECONDS)),
      mixed(CHUNK_FRAMES * clip.channels, 0.0),
      chunk(CHUNK_FRAMES * clip.channels, 0) {}

bool FadeMixer::play(bool loop) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (main.on && main.gain > 0.0) {
        old = main;
        old.step = -fade_step;
    }
    main = Run{true, loop, 0, 1.0, 0.0};
    pausing = false;
    silent_chunks = 0;
    // A stream still running takes the new run in its next chunk.
    return std::exchange(ended, false);
}

void FadeMixer::stop() {
    const std::lock_guard<std::mutex> lock(mutex);
    pausing = false;
    if (main.gain <= 0.0) {
        main.on = false;
    } else {
        // A fade already running goes on as it was.
        main.step = std::min(main.step, -fade_step);
    }
}

void FadeMixer::pause() {
    const std::lock_guard<std::mutex> lock(mutex);
    // A sound fading out for a stop is left to end.
    if (main.on && !pausing && main.step >= 0.0) {
        pausing = true;
        main.step = -fade_step;
    }
}

void FadeMixer::resume() {
    const std::lock_guard<std::mutex> lock(mutex);
    if (main.on && pausing) {
        pausing = false;
        main.step = fade_step;
    }
}

// The one place a gain is applied to the samples.
bool FadeMixer::mixFrame(Run& run, size_t at) {
    if (run.gain <= 0.0 && run.step <= 0.0) {
        // Faded out by a pause: the place is held.
        return true;
    }
    if (run.frame >= frames) {
        if (!run.loop) {
            return false;
        }
        run.frame = 0;
    }
    const unsigned int channels = clip.channels;
    for (unsigned int c = 0; c < channels; c++) {
        mixed[at * channels + c] += clip.samples[run.frame * channels + c] * run.gain;
    }
    run.frame++;
    run.gain += run.step;
    if (run.gain >= 1.0) {
        run.gain = 1.0;
        run.step = 0.0;
    } else if (run.gain <= 0.0) {
        run.gain = 0.0;
        run.step = 0.0;
        return &run == &main && pausing;
    }
    return true;
}

bool FadeMixer::mix(const int16_t*& samples, size_t& sample_count) {
    const std::lock_guard<std::mutex> lock(mutex);
    std::fill(mixed.begin(), mixed.end(), 0.0);
    for (size_t at = 0; at < CHUNK_FRAMES; at++) {
        for (Run* run : {&main, &old}) {
            if (run->on) {
                run->on = mixFrame(*run, at);
            }
        }
    }
    for (size_t i = 0; i < mixed.size(); i++) {
        chunk[i] = static_cast<int16_t>(std::clamp(std::lround(mixed[i]), -32768L, 32767L));
    }
    samples = chunk.data();
    sample_count = chunk.size();
    silent_chunks = sounding() ? 0 : silent_chunks + 1;
    // Every chunk still queued is silence: a stream started afresh cuts nothing heard.
    if (silent_chunks > QUEUED_CHUNKS) {
        ended = true;
        sample_count = 0;
        return false;
    }
    return true;
}

void FadeMixer::seek(size_t frame) {
    const std::lock_guard<std::mutex> lock(mutex);
    main.frame = std::min(frame, frames);
}

}  // namespace tw
