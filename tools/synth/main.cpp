// tallowick-synth FOLDER: renders every sound of the game into FOLDER/<name>.wav.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SoundBank.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tallowick-synth FOLDER\n");
        return 1;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    // Creates missing parents too, and a folder that already exists is no error. This has to come
    // before writeAll, which expects the folder to be there.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "ERROR in main(): cannot create \"%s\": %s.\n", argv[1],
                     error.message().c_str());
        return 1;
    }
    // Turns writeAll's -1 into exit status 1.
    return synth::SoundBank::writeAll(folder.string()) == 0 ? 0 : 1;
}
