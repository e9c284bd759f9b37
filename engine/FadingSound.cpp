/*
 * Plays a block of samples and ends it with a short ramp instead of a cut. load() keeps the
 * samples beside the buffer because stop() computes the ramp from them. The ramp plays on a second
 * sound, so pause() and resume() leave a running fade alone.
 */
#include "FadingSound.h"

namespace tw {

bool FadingSound::load(const std::vector<sf::Int16>& decoded, unsigned int channel_count,
                       unsigned int sample_rate) {
    samples = decoded;
    channels = channel_count;
    rate = sample_rate;
    if (!buffer.loadFromSamples(samples.data(), samples.size(), channels, rate)) {
        return false;
    }
    player.setBuffer(buffer);
    return true;
}

void FadingSound::play(bool loop) {
    player.setLoop(loop);
    player.play();
}

void FadingSound::stop() {
    // A paused or stopped sound has no moving wave to cut, so no fade.
    if (player.getStatus() != sf::Sound::Playing) {
        player.stop();
        return;
    }
    // Where the mixer has got to, to the sample, and the fade from there on: round the
    // loop for a looping sound, into silence past the end of one that is not.
    const size_t frames = samples.size() / channels;
    // Adding 500000 rounds to the nearest frame: 10000 microseconds at 44100 give 441.
    const auto from = static_cast<size_t>(
        (player.getPlayingOffset().asMicroseconds() * static_cast<sf::Int64>(rate) + 500000) /
        1000000);
    const size_t length = static_cast<size_t>(rate) * FADE_MILLISECONDS / 1000;
    std::vector<sf::Int16> ramp(length * channels, 0);
    for (size_t i = 0; i < length; i++) {
        size_t frame = from + i;
        if (frame >= frames) {
            if (!player.getLoop()) {
                // The rest of the ramp keeps its initial zeros.
                break;
            }
            frame %= frames;
        }
        // At 44100 length is 220, so the gain falls from 219/220 to exactly 0.
        const double gain = static_cast<double>(length - 1 - i) / static_cast<double>(length);
        for (unsigned int c = 0; c < channels; c++) {
            ramp[i * channels + c] = static_cast<sf::Int16>(samples[frame * channels + c] * gain);
        }
    }
    fade.stop();
    if (!fade_buffer.loadFromSamples(ramp.data(), ramp.size(), channels, rate)) {
        player.stop();
        return;
    }
    fade.setBuffer(fade_buffer);
    fade.setLoop(false);
    player.stop();
    fade.play();
}

void FadingSound::setVolume(int volume) {
    player.setVolume(static_cast<float>(volume));
    fade.setVolume(static_cast<float>(volume));
}

void FadingSound::pause() {
    if (player.getStatus() == sf::Sound::Playing) {
        player.pause();
    }
}

void FadingSound::resume() {
    // Without this check, a stopped sound would start from the beginning.
    if (player.getStatus() == sf::Sound::Paused) {
        player.play();
    }
}

}  // namespace tw
