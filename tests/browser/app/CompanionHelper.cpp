// A companion program for the tests: records how it was started and how it was told to end
// in the file named by TW_COMPANION_LOG. With TW_COMPANION_WINDOW set it shows a window that
// ends the program when it is asked to close, as a desktop program does; with
// TW_COMPANION_ASKS also set it answers the request with a question (a dialog of the
// window) and stays, as a program with unsaved work does.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

volatile sig_atomic_t ended = 0;
char termLine[64];

// Recorded at once: a program waiting for the user may not get back to its loop.
void onTerm(int) {
    ended = 1;
    const char* path = std::getenv("TW_COMPANION_LOG");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = write(fd, termLine, std::strlen(termLine));
    close(fd);
}

void record(const char* line) {
    const char* path = std::getenv("TW_COMPANION_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// A window of this process that takes close requests; `owner`, when set, makes it a dialog.
xcb_window_t showWindow(xcb_connection_t* c, xcb_window_t owner) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const uint32_t pid = uint32_t(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                        1, &pid);
    const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                        &deleteWindow);
    if (owner != XCB_WINDOW_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                            32, 1, &owner);
    xcb_map_window(c, w);
    // A round trip: the window and its properties exist before anyone is told.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return w;
}

// Shows a window and waits for its close request; false when there is no display.
bool runWindow(char* line, size_t size) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return false;
    const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    const bool asks = std::getenv("TW_COMPANION_ASKS") != nullptr;
    const xcb_window_t w = showWindow(c, XCB_WINDOW_NONE);
    xcb_window_t question = XCB_WINDOW_NONE;
    record("window");
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const auto* message = reinterpret_cast<xcb_client_message_event_t*>(e);
        const bool closing = (e->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                             message->data.data32[0] == deleteWindow;
        const xcb_window_t target = message->window;
        std::free(e);
        if (!closing) continue;
        if (target == question) {
            std::snprintf(line, size, "question-closed %d", int(getpid()));
            record(line);
            continue;
        }
        std::snprintf(line, size, "close-request %d", int(getpid()));
        record(line);
        if (!asks) break;
        if (question == XCB_WINDOW_NONE) {
            question = showWindow(c, w);
            std::snprintf(line, size, "asked %d", int(getpid()));
            record(line);
        }
    }
    xcb_disconnect(c);
    return true;
}

}  // namespace

int main(int argc, char**) {
    std::snprintf(termLine, sizeof termLine, "term %d\n", int(getpid()));
    signal(SIGTERM, onTerm);
    char line[512];
    char cwd[256] = "";
    if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
    std::snprintf(line, sizeof line, "start %d args=%d startup-id=%s cwd=%s", int(getpid()),
                  argc - 1, std::getenv("DESKTOP_STARTUP_ID") ? "set" : "unset", cwd);
    record(line);
    if (std::getenv("TW_COMPANION_WINDOW") && runWindow(line, sizeof line)) return 0;
    while (!ended) pause();
    return 0;
}
