// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Anzeige/Vordergrund.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Qt asks the window manager for the focus as an application, which a window manager may
// refuse to a window it has iconified (openbox does, now and then). The request is the user's
// (a click on the status icon, a start from the menu): it is made as a task bar makes it.
void AlsTaskleisteAktivieren(QWidget& fenster) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom) return;
    if (atom->atom != XCB_ATOM_NONE) {
        xcb_client_message_event_t nachricht{};
        nachricht.response_type = XCB_CLIENT_MESSAGE;
        nachricht.format = 32;
        nachricht.window = static_cast<xcb_window_t>(fenster.winId());
        nachricht.type = atom->atom;
        nachricht.data.data32[0] = 2;  // source: a pager or task bar, on the user's behalf
        nachricht.data.data32[1] = XCB_CURRENT_TIME;
        const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&nachricht));
        xcb_flush(c);
    }
    std::free(atom);
}

}  // namespace

void FensterNachVorne(QWidget& fenster) {
    fenster.showNormal();
    fenster.raise();
    fenster.activateWindow();
    AlsTaskleisteAktivieren(fenster);
}
