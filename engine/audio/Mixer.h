#pragma once

namespace tw {

// The whole engine's loudness, over each sound's and track's own volume (Sound and
// Music setVolume): a master volume, and a mute that silences everything without
// forgetting the master volume. Both take effect at once, for what plays already and
// for what plays later, and may be set before any sound loads or without a device.
class Mixer {
public:
    Mixer() = delete;

    // 0 (silence) to 100 (every sound at its own volume, the default); outside
    // values are clamped.
    static void setMasterVolume(int volume);
    // The master volume set, muted or not.
    static int getMasterVolume();

    // Silences everything while true; false (the default) brings the master volume back.
    static void setMuted(bool muted);
    // Whether setMuted() silenced everything.
    static bool isMuted();

    // The quietest volume, in percent, for Sound, Music and the master volume alike.
    static constexpr int MIN_VOLUME = 0;
    // The loudest: a sound as recorded.
    static constexpr int MAX_VOLUME = 100;
    // A volume clamped to the range.
    static int clamp(int volume);

private:
    static void apply();

    static int master_volume;
    static bool muted;
};

}  // namespace tw
