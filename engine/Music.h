#pragma once

#include <memory>
#include <string>

namespace tw {

// One music track, decoded whole when it loads. Without a sound device it is decoded
// all the same (so a bad file still fails) but plays nothing.
class Music {
public:
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    [[nodiscard]] int load(const std::string& filename);
    // From the start; a stop fades out over a few milliseconds.
    void play(bool loop);
    void stop();
    // Holds the track where it is; resume() goes on from there. Nothing when not playing.
    void pause();
    void resume();

    void setLabel(std::string new_label);
    const std::string& getLabel() const { return label; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string label;
};

}  // namespace tw
