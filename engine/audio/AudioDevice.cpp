#include "AudioDevice.h"

#include <cstdio>
#include <memory>

#include "LogManager.h"
#include "Mixer.h"

namespace tw {

namespace {

const char* const NO_DEVICE_WARNING = "WARNING: no sound device; the game runs silent.\n";

// Without a device every call would be an error reported from the device's own
// threads; this plays nothing instead, the files checked all the same.
class SilentVoice : public AudioVoice {
public:
    void play(bool) override {}
    void stop() override {}
    void pause() override {}
    void resume() override {}
    void setVolume(int) override {}
};

class SilentAudio : public AudioBackend {
public:
    std::unique_ptr<AudioVoice> makeVoice(AudioClip) override {
        return std::make_unique<SilentVoice>();
    }
    void setMasterVolume(int) override {}
    std::string describe() const override { return "no device: the game runs silent"; }
};

// Outlives every Sound and Music, the resource manager's too, which come later: their
// voices go before the device does.
std::unique_ptr<AudioBackend> chosen;
int master_volume = Mixer::MAX_VOLUME;

std::unique_ptr<AudioBackend> open() {
    std::unique_ptr<AudioBackend> platform = openPlatformAudio();
    if (platform != nullptr) {
        return platform;
    }
    std::printf("%s", NO_DEVICE_WARNING);
    LogManager::getInstance().writeLog(1, "%s", NO_DEVICE_WARNING);
    return std::make_unique<SilentAudio>();
}

}  // namespace

AudioBackend& AudioDevice::backend() {
    if (chosen == nullptr) {
        chosen = open();
        chosen->setMasterVolume(master_volume);
        LogManager::getInstance().writeLog("AudioDevice: sound goes through %s",
                                           chosen->describe().c_str());
    }
    return *chosen;
}

void AudioDevice::setMasterVolume(int volume) {
    master_volume = volume;
    if (chosen != nullptr) {
        chosen->setMasterVolume(volume);
    }
}

}  // namespace tw
