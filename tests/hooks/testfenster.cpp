// SPDX-License-Identifier: GPL-3.0-or-later
// Opens top-level X windows for the title tests, as another program would: each argument
// "instanz,klasse,titel" gives one window. Prints the window ids, one per line, and keeps the
// windows until its standard input is closed.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "keine Verbindung zum X-Server\n");
        return 1;
    }
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto k1 = arg.find(','), k2 = arg.find(',', k1 + 1);
        if (k1 == std::string::npos || k2 == std::string::npos) return 2;
        const std::string instanz = arg.substr(0, k1), klasse = arg.substr(k1 + 1, k2 - k1 - 1),
                          titel = arg.substr(k2 + 1);

        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t werte[] = {s->white_pixel};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, s->root, 20 + 40 * i, 20 + 40 * i, 240, 120, 1,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_BACK_PIXEL, werte);
        const std::string wmClass = instanz + '\0' + klasse + '\0';
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            wmClass.size(), wmClass.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netName, utf8, 8, titel.size(), titel.data());
        // WM_NAME gets the ASCII part only; the tests read non-ASCII titles from _NET_WM_NAME.
        std::string ascii;
        for (char ch : titel) ascii += (static_cast<unsigned char>(ch) < 0x80) ? ch : '?';
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, ascii.size(),
                            ascii.data());
        const uint32_t hinweise[9] = {1 /* InputHint */, 1 /* takes the focus */};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hinweise);
        xcb_map_window(c, w);
        std::printf("0x%x\n", w);
    }
    xcb_flush(c);
    std::fflush(stdout);

    char puffer[64];
    while (read(0, puffer, sizeof puffer) > 0) {
    }
    xcb_disconnect(c);
    return 0;
}
