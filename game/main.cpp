#include <cerrno>
#include <cstdio>
#include <cstring>

#include "CommandLine.h"
#include "Session.h"

namespace {

// What went to standard output (the help, a replay's results) is only known to have
// arrived once it is flushed: a full disk or a closed pipe fails the run.
int finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "tallowick: cannot write the standard output: %s\n",
                     std::strerror(errno));
        return status != 0 ? status : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    CommandLine options;
    switch (options.parse(argc, argv)) {
        case CommandLine::Outcome::DONE:
            return finish(0);
        case CommandLine::Outcome::USAGE_ERROR:
            return 2;
        case CommandLine::Outcome::RUN:
            break;
    }
    Session session(options);
    if (session.startUp() != 0) {
        return -1;
    }
    return finish(session.run());
}
