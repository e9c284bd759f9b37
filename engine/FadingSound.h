#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Config.hpp>
#include <vector>

namespace tw {

// Samples held whole in memory and played from there, for Sound and Music. A stop fades
// out over FADE_MILLISECONDS from where playback has got to instead of cutting
// mid-wave: a cut is a step in the wave, heard as a click. The fade is a short sound
// of its own, the next few milliseconds of the samples ramped down to 0, started in
// the place of the stopped one, so it takes over at the mixer's next update.
class FadingSound {
public:
    static constexpr int FADE_MILLISECONDS = 5;

    // False when the device does not take the samples.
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
    sf::SoundBuffer buffer;
    sf::Sound player;
    sf::SoundBuffer fade_buffer;
    sf::Sound fade;
    std::vector<sf::Int16> samples;
    unsigned int channels = 1;
    unsigned int rate = 44100;
};

}  // namespace tw
