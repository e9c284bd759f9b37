#pragma once

#include <memory>
#include <string>

namespace tw {

// One sound effect, decoded whole into memory. Without a sound device it loads
// (so a bad file still fails) but plays nothing.
class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    [[nodiscard]] int load(const std::string& filename);
    // From the start; a stop fades out over a few milliseconds.
    void play(bool loop);
    void stop();

    void setLabel(std::string new_label);
    const std::string& getLabel() const { return label; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string label;
};

}  // namespace tw
