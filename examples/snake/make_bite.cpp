// Writes the snake's bite sound, a short falling chirp, as a 16-bit mono WAV file, so
// that the example holds no recorded audio. Usage: make_bite FILE
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void put(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bite FILE\n");
        return 2;
    }
    const std::uint32_t rate = 22050;
    const int samples = static_cast<int>(rate) / 12;
    std::vector<unsigned char> wav;
    const std::uint32_t data_size = static_cast<std::uint32_t>(samples) * 2;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    put(wav, 36 + data_size, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(wav, 16, 4);  // format chunk size
    put(wav, 1, 2);   // PCM
    put(wav, 1, 2);   // mono
    put(wav, rate, 4);
    put(wav, rate * 2, 4);  // bytes a second
    put(wav, 2, 2);         // bytes a frame
    put(wav, 16, 2);        // bits a sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put(wav, data_size, 4);
    double phase = 0;
    for (int i = 0; i < samples; i++) {
        const double t = static_cast<double>(i) / samples;
        phase += 2 * M_PI * (880 - 440 * t) / rate;
        const double level = 0.4 * (1 - t) * std::sin(phase);
        put(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(level * 32767)), 2);
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr || std::fwrite(wav.data(), 1, wav.size(), file) != wav.size() ||
        std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
