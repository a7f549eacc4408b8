// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test asks its own X server about the window manager and the windows on it (through
// xcb, link kostrix_testhilfen_x11). A window manager is ready once it names its check window
// on the root (_NET_SUPPORTING_WM_CHECK), that window names itself, and the client list is
// there; a window mapped before may be left unmanaged by openbox, so tests wait for this
// before they show any.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/hilfen/Warten.h"

// A connection of the test's own to the X server `anzeige` (":93").
class XVerbindung {
public:
    explicit XVerbindung(const std::string& anzeige) : c_(xcb_connect(anzeige.c_str(), nullptr)) {
        if (!xcb_connection_has_error(c_)) wurzel_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~XVerbindung() { xcb_disconnect(c_); }
    XVerbindung(const XVerbindung&) = delete;
    XVerbindung& operator=(const XVerbindung&) = delete;

    bool Offen() const { return wurzel_ != 0; }
    xcb_window_t Wurzel() const { return wurzel_; }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }

    // The 32-bit values of a property (windows, atoms, cardinals); empty when it is not set.
    std::vector<uint32_t> Werte(xcb_window_t w, const char* eigenschaft) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, Atom(eigenschaft), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        std::vector<uint32_t> v;
        if (r && r->format == 32) {
            const auto* p = static_cast<const uint32_t*>(xcb_get_property_value(r));
            v.assign(p, p + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return v;
    }

    // True when `w` has the property at all (an empty list counts).
    bool Hat(xcb_window_t w, const char* eigenschaft) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, Atom(eigenschaft), XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
        const bool da = r && r->type != XCB_NONE;
        std::free(r);
        return da;
    }

    bool FensterverwalterBereit() {
        const std::vector<uint32_t> pruef = Werte(wurzel_, "_NET_SUPPORTING_WM_CHECK");
        // The check window names itself: the property of a manager that has gone does not count.
        if (pruef.empty() || Werte(pruef[0], "_NET_SUPPORTING_WM_CHECK") != pruef) return false;
        // openbox names its check window early in its start; the client list comes last, once it
        // has taken in the windows already there and manages every new one.
        return Hat(wurzel_, "_NET_CLIENT_LIST");
    }

    // True once the window manager has taken `w` in and framed it (_NET_FRAME_EXTENTS).
    bool Verwaltet(xcb_window_t w) { return Werte(w, "_NET_FRAME_EXTENTS").size() == 4; }

    // True while a pop-up of more than a pixel (a menu, override-redirect) is mapped on the screen.
    bool AufklappfensterOffen() {
        xcb_query_tree_reply_t* baum = xcb_query_tree_reply(c_, xcb_query_tree(c_, wurzel_), nullptr);
        if (!baum) return false;
        const xcb_window_t* kinder = xcb_query_tree_children(baum);
        bool offen = false;
        for (int i = 0; i < xcb_query_tree_children_length(baum) && !offen; ++i) {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kinder[i]), nullptr);
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, kinder[i]), nullptr);
            // openbox keeps a mapped 1x1 window of its own off the screen as its focus holder.
            offen = a && g && a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE && g->width > 1 &&
                    g->height > 1 && g->x >= 0 && g->y >= 0;
            std::free(a);
            std::free(g);
        }
        std::free(baum);
        return offen;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t wurzel_ = 0;
};

// Waits until a window manager runs on `anzeige`; false when none came within `frist`.
inline bool FensterverwalterAbwarten(const std::string& anzeige, std::chrono::milliseconds frist = kFrist) {
    XVerbindung x(anzeige);
    return x.Offen() && WartenBis([&] { return x.FensterverwalterBereit(); }, frist);
}
