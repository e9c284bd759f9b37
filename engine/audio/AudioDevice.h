#pragma once

namespace tw {

// Whether sounds can actually be played. Without a device SFML reports an OpenAL
// error for every call its players make, from its streaming threads too, so the
// audio wrappers ask here first and stay silent instead. The device is probed
// once per process, at the first question, which the wrappers ask on their first
// load; when it is missing, one warning goes to standard output.
class AudioDevice {
public:
    AudioDevice() = delete;

    static bool isAvailable();

private:
    static bool probe();
};

}  // namespace tw
