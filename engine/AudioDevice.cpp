#include "AudioDevice.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>
#include <cstdio>
#include <sstream>

#include "LogManager.h"

namespace tw {

namespace {

const char* const NO_DEVICE_WARNING = "WARNING: no sound device; the game runs silent.\n";

}  // namespace

bool AudioDevice::isAvailable() {
    static const bool available = probe();
    return available;
}

// The first SFML audio object opens the device, and SFML reports on sf::err()
// when that fails (and again when the object then finds no context). A probe
// object that reports nothing means a working device. It is the only audio
// object alive, so the device closes again when it goes.
bool AudioDevice::probe() {
    std::ostringstream reported;
    std::streambuf* const previous = sf::err().rdbuf(reported.rdbuf());
    { const sf::SoundBuffer probe_buffer; }
    sf::err().rdbuf(previous);
    if (reported.str().empty()) {
        return true;
    }
    std::printf("%s", NO_DEVICE_WARNING);
    LogManager::getInstance().writeLog(1, "%s", NO_DEVICE_WARNING);
    return false;
}

}  // namespace tw
