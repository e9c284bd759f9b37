#pragma once

#include <memory>
#include <string>

namespace tw {

// One music track, streamed from its file while it plays. Without a sound device
// it opens (so a bad file still fails) but plays nothing.
class Music {
public:
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    [[nodiscard]] int load(const std::string& filename);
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
