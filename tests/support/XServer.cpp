#include "XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace tw_test {

XServer::XServer(Reset reset, const std::string& screen) {
    const std::string depth = screen + "x24";
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        // A test that crashes or never destroys its server leaves none behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(pipe_ends[0]);
        const std::string fd = std::to_string(pipe_ends[1]);
        const int null_device = open("/dev/null", O_WRONLY);
        dup2(null_device, STDOUT_FILENO);
        dup2(null_device, STDERR_FILENO);
        const char* reset_option = reset == Reset::Never ? "-noreset" : "-reset";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", depth.c_str(),
               reset_option, "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    std::string number;
    char ch;
    while (pid > 0 && read(pipe_ends[0], &ch, 1) == 1 && ch != '\n') {
        number += ch;
    }
    close(pipe_ends[0]);
    if (!number.empty()) {
        name = ":" + number;
    }
}

XServer::~XServer() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

void XServer::makeDefault() const {
    setenv("DISPLAY", name.c_str(), 1);
}

// Never destroyed: the server ends with the process, after the singletons' windows,
// whichever of them was made first.
const XServer& privateDisplay() {
    static const XServer* const server = new XServer;
    server->makeDefault();
    return *server;
}

}  // namespace tw_test
