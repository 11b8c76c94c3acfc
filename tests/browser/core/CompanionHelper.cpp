// A companion program for the tests: records how it was started and how it was told to end
// in the file named by TW_COMPANION_LOG, then waits.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

volatile sig_atomic_t ended = 0;

void onTerm(int) { ended = 1; }

void record(const char* line) {
    const char* path = std::getenv("TW_COMPANION_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char**) {
    signal(SIGTERM, onTerm);
    char line[512];
    char cwd[256] = "";
    if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
    std::snprintf(line, sizeof line, "start %d args=%d startup-id=%s cwd=%s", int(getpid()),
                  argc - 1, std::getenv("DESKTOP_STARTUP_ID") ? "set" : "unset", cwd);
    record(line);
    while (!ended) pause();
    std::snprintf(line, sizeof line, "term %d", int(getpid()));
    record(line);
    return 0;
}
