#include "platform/desktop/WindowCloser.h"

#include <xcb/xcb.h>

#include <algorithm>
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

// The children of each window; the requests go out together, so a desktop with many
// windows costs one round trip, not one per window.
std::vector<xcb_window_t> childrenOf(xcb_connection_t* c,
                                     const std::vector<xcb_window_t>& parents) {
    std::vector<xcb_query_tree_cookie_t> cookies;
    for (xcb_window_t w : parents) cookies.push_back(xcb_query_tree(c, w));
    std::vector<xcb_window_t> out;
    for (xcb_query_tree_cookie_t cookie : cookies) {
        Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, cookie, nullptr), &std::free);
        if (!r) continue;
        const xcb_window_t* list = xcb_query_tree_children(r.get());
        out.insert(out.end(), list, list + xcb_query_tree_children_length(r.get()));
    }
    return out;
}

// One 32-bit list property of each window, empty where it is missing.
std::vector<std::vector<uint32_t>> properties(xcb_connection_t* c,
                                              const std::vector<xcb_window_t>& windows,
                                              xcb_atom_t property, xcb_atom_t type) {
    std::vector<xcb_get_property_cookie_t> cookies;
    for (xcb_window_t w : windows)
        cookies.push_back(xcb_get_property(c, 0, w, property, type, 0, 1024));
    std::vector<std::vector<uint32_t>> out;
    for (xcb_get_property_cookie_t cookie : cookies) {
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, nullptr), &std::free);
        out.emplace_back();
        if (!r || r->format != 32) continue;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        out.back().assign(values, values + xcb_get_property_value_length(r.get()) / 4);
    }
    return out;
}

}  // namespace

bool WindowCloser::closeWindowsOf(qint64 pid) {
    if (pid <= 0 || !std::getenv("DISPLAY")) return false;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, nullptr),
                                                                   &xcb_disconnect);
    if (xcb_connection_has_error(c.get())) return false;
    const xcb_atom_t wmPid = atom(c.get(), "_NET_WM_PID");
    const xcb_atom_t protocols = atom(c.get(), "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(c.get(), "WM_DELETE_WINDOW");
    const xcb_atom_t clientList = atom(c.get(), "_NET_CLIENT_LIST");
    if (!wmPid || !protocols || !deleteWindow) return false;

    // Client windows: those a window manager lists, and, for a display without one or a
    // manager that lists none, the children of the root and of the frames around them.
    std::vector<xcb_window_t> roots;
    for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(xcb_get_setup(c.get())); s.rem;
         xcb_screen_next(&s))
        roots.push_back(s.data->root);
    std::vector<xcb_window_t> candidates = childrenOf(c.get(), roots);
    const std::vector<xcb_window_t> inner = childrenOf(c.get(), candidates);
    candidates.insert(candidates.end(), inner.begin(), inner.end());
    if (clientList) {
        for (const std::vector<uint32_t>& listed :
             properties(c.get(), roots, clientList, XCB_ATOM_WINDOW))
            candidates.insert(candidates.end(), listed.begin(), listed.end());
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    const auto owners = properties(c.get(), candidates, wmPid, XCB_ATOM_CARDINAL);
    std::vector<xcb_window_t> owned;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!owners[i].empty() && qint64(owners[i].front()) == pid) owned.push_back(candidates[i]);
    }
    const auto supported = properties(c.get(), owned, protocols, XCB_ATOM_ATOM);
    const auto transientFor =
        properties(c.get(), owned, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    bool found = false;
    for (size_t i = 0; i < owned.size(); ++i) {
        // A window that does not take the request would only be killed by a window manager;
        // a dialog belongs to a main window, which is asked instead.
        const bool polite =
            std::find(supported[i].begin(), supported[i].end(), deleteWindow) != supported[i].end();
        if (!polite || !transientFor[i].empty()) continue;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = owned[i];
        event.type = protocols;
        event.data.data32[0] = deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c.get(), 0, owned[i], XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        found = true;
    }
    // A round trip before the connection closes: a server may drop requests of a client that
    // is gone before it reads them, and then the close request never arrives.
    std::free(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));
    return found;
}

}  // namespace tw::platform
