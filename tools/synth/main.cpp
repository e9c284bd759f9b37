// tallowick-synth FOLDER: renders every sound of the game into FOLDER/<name>.wav.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SoundBank.h"
#include "WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tallowick-synth FOLDER\n");
        return 1;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    // A folder that already exists is no error, so the tool can be run again. Passing error makes
    // failures come back here instead of being thrown.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "ERROR in main(): cannot create \"%s\": %s.\n", argv[1],
                     error.message().c_str());
        return 1;
    }
    // The first failure ends the run. Its cause has already been printed by the call that failed,
    // and files written before it stay in place.
    for (const std::string& name : synth::SoundBank::names()) {
        std::vector<std::int16_t> samples;
        if (synth::SoundBank::render(name, samples) != 0 ||
            synth::WavFile::write((folder / (name + ".wav")).string(), samples) != 0) {
            return 1;
        }
    }
    return 0;
}
