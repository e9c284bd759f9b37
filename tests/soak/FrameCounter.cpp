// Preloaded into the program by the soak run, it counts the frames the program shows:
// every presented frame ends in one glXSwapBuffers. The count goes to the file that
// TW_FRAME_COUNT_FILE names when the program exits.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

struct _XDisplay;
using GLXDrawable = unsigned long;

namespace {

unsigned long long frames = 0;

__attribute__((destructor)) void writeCount() {
    const char* path = std::getenv("TW_FRAME_COUNT_FILE");
    if (path == nullptr) {
        return;
    }
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%llu\n", frames);
        std::fclose(file);
    }
}

}  // namespace

extern "C" void glXSwapBuffers(_XDisplay* display, GLXDrawable drawable) {
    using Swap = void (*)(_XDisplay*, GLXDrawable);
    static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    frames++;
    next(display, drawable);
}
