#include "AudioDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>
#include <cstdio>
#include <memory>
#include <sstream>

#include "LogManager.h"

namespace tw {

namespace {

const char* const NO_DEVICE_WARNING = "WARNING: no sound device; the game runs silent.\n";

// While the device is probed, the sound libraries below SFML (ALSA, OpenAL Soft) print
// their own lines about a missing card straight to file descriptor 2. Our one warning
// says it all, so theirs go to /dev/null for that moment.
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

}  // namespace

bool AudioDevice::isAvailable() {
    static const bool available = probe();
    return available;
}

// The first SFML audio object opens the device, and SFML reports on sf::err()
// when that fails (and again when the object then finds no context). A probe
// object that reports nothing means a working device. It is the only audio
// object alive, so the device would close when it goes, and closing waits for the
// device's mixer to wake (a dozen milliseconds of the start-up): on a working device
// the probe is kept, and the device stays open for the sounds to come.
bool AudioDevice::probe() {
    static std::unique_ptr<sf::SoundBuffer> kept;
    std::ostringstream reported;
    {
        const QuietStandardError quiet;
        std::streambuf* const previous = sf::err().rdbuf(reported.rdbuf());
        auto probe_buffer = std::make_unique<sf::SoundBuffer>();
        if (reported.str().empty()) {
            kept = std::move(probe_buffer);
        }
        probe_buffer.reset();
        sf::err().rdbuf(previous);
    }
    if (reported.str().empty()) {
        return true;
    }
    std::printf("%s", NO_DEVICE_WARNING);
    LogManager::getInstance().writeLog(1, "%s", NO_DEVICE_WARNING);
    return false;
}

}  // namespace tw
