#include "CommandLine.h"
#include "Session.h"

int main(int argc, char* argv[]) {
    CommandLine options;
    switch (options.parse(argc, argv)) {
        case CommandLine::Outcome::DONE:
            return 0;
        case CommandLine::Outcome::USAGE_ERROR:
            return 2;
        case CommandLine::Outcome::RUN:
            break;
    }
    Session session(options);
    if (session.startUp() != 0) {
        return -1;
    }
    return session.run();
}
