/*
 * Finds the X11 windows of a process by their _NET_WM_PID property and sends each one that
 * supports it a WM_DELETE_WINDOW message. The helpers each make one blocking request and turn a
 * failed reply into an empty result, so a window that vanishes during the search is simply passed
 * over. closeWindowsOf() opens its own connection, collects the candidates first, then filters and
 * messages them, and forces a round trip before disconnecting.
 */
#include "platform/desktop/WindowCloser.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace tw::platform {

namespace {

// xcb hands out replies allocated with malloc, so they must be released with free and not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 (only_if_exists off) makes the server create a name it does not know yet; XCB_ATOM_NONE
// therefore means that the request failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t window) {
    Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr),
                                    &std::free);
    if (!r) return {};
    const xcb_window_t* list = xcb_query_tree_children(r.get());
    // The list lies inside the reply, which is freed on return, so the ids are copied out.
    return std::vector<xcb_window_t>(list, list + xcb_query_tree_children_length(r.get()));
}

std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                xcb_atom_t type) {
    // The length 64 counts 32-bit units, so at most 64 values are read.
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 64), nullptr),
        &std::free);
    if (!r || r->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    // xcb reports the length in bytes: three atoms are 12 bytes, and 12 / 4 gives 3 values.
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(r.get()) / 4);
}

}  // namespace

bool WindowCloser::closeWindowsOf(qint64 pid) {
    if (pid <= 0 || !std::getenv("DISPLAY")) return false;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, nullptr),
                                                                   &xcb_disconnect);
    // xcb_connect() returns an object even when it fails, so the error has to be asked for; a null
    // check would not notice it.
    if (xcb_connection_has_error(c.get())) return false;
    const xcb_atom_t wmPid = atom(c.get(), "_NET_WM_PID");
    const xcb_atom_t protocols = atom(c.get(), "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(c.get(), "WM_DELETE_WINDOW");
    if (!wmPid || !protocols || !deleteWindow) return false;

    // Client windows are children of the root, or of the frames a window manager puts
    // around them.
    std::vector<xcb_window_t> candidates;
    for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(xcb_get_setup(c.get())); s.rem;
         xcb_screen_next(&s)) {
        for (xcb_window_t top : children(c.get(), s.data->root)) {
            candidates.push_back(top);
            for (xcb_window_t inner : children(c.get(), top)) candidates.push_back(inner);
        }
    }
    bool found = false;
    for (xcb_window_t w : candidates) {
        const std::vector<uint32_t> owner = cardinals(c.get(), w, wmPid, XCB_ATOM_CARDINAL);
        // A window without the property cannot be matched to a process and is skipped.
        if (owner.empty() || qint64(owner.front()) != pid) continue;
        const std::vector<uint32_t> supported = cardinals(c.get(), w, protocols, XCB_ATOM_ATOM);
        bool polite = false;
        for (uint32_t a : supported) polite = polite || a == deleteWindow;
        // Only windows that list WM_DELETE_WINDOW are asked, so `found` does not count one that
        // has not announced the protocol.
        if (!polite) continue;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        // The message type is WM_PROTOCOLS; which protocol is meant goes into the first data item
        // and the time stamp into the second.
        event.type = protocols;
        event.data.data32[0] = deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the event to the client that created the
        // window.
        xcb_send_event(c.get(), 0, w, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        found = true;
    }
    // A round trip before the connection closes: a server may drop requests of a client that
    // is gone before it reads them, and then the close request never arrives.
    std::free(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));
    return found;
}

}  // namespace tw::platform
