#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// The game's sounds by the names of their files, without ".wav".
class SoundBank {
public:
    // The three effects, then the three tunes.
    static std::vector<std::string> names();
    // -1, with the cause on standard error, for an unknown name or unreadable notes.
    [[nodiscard]] static int render(const std::string& name, std::vector<std::int16_t>& samples);
    // Every sound into FOLDER/<name>.wav, the folder already there; -1, with the cause on
    // standard error, when one fails.
    [[nodiscard]] static int writeAll(const std::string& folder);
};

}  // namespace synth
