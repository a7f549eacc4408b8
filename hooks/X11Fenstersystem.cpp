// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/X11Fenstersystem.h"

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "core/Ankuendigung.h"
#include "core/Zeichensatz.h"

namespace {

class LeeresSystem final : public Fenstersystem {
public:
    FensterHandle AktivesFenster() override { return kKeinFenster; }
    bool FensterExistiert(FensterHandle) override { return false; }
    std::optional<std::string> TitelLesen(FensterHandle, std::size_t) override { return std::nullopt; }
    bool TitelSetzen(FensterHandle, const std::string&) override { return false; }
    FensterHandle FensterNachKlasse(const std::string&) override { return kKeinFenster; }
    FensterHandle EigenesFenster() override { return eigenes_; }
    void EigenesFensterSetzen(FensterHandle h) override { eigenes_ = h; }

private:
    FensterHandle eigenes_ = kKeinFenster;
};

class X11System final : public Fenstersystem {
public:
    X11System(xcb_connection_t* c, xcb_window_t wurzel) : c_(c), wurzel_(wurzel) {
        const char* namen[] = {"_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST", "_NET_WM_NAME", "UTF8_STRING",
                               "WM_STATE", "_NET_SUPPORTING_WM_CHECK"};
        constexpr int n = 6;
        xcb_intern_atom_cookie_t cookies[n];
        for (int i = 0; i < n; ++i) cookies[i] = xcb_intern_atom(c_, 0, std::strlen(namen[i]), namen[i]);
        xcb_atom_t* ziele[] = {&netAktiv_, &netListe_, &netName_, &utf8_, &wmState_, &netWm_};
        for (int i = 0; i < n; ++i) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, cookies[i], nullptr);
            *ziele[i] = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            std::free(r);
        }
        // The window manager's client list is watched, so that a window is looked for by its
        // class only after the list changed, not on every tick. A thread of its own reads the
        // events as they come, also while the meter asks nothing for hours (offline), so that
        // the root's many property changes never pile up. The thread ends with the connection,
        // or when the window made for it here is destroyed.
        const uint32_t wurzelMaske = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, wurzel_, XCB_CW_EVENT_MASK, &wurzelMaske);
        wecker_ = xcb_generate_id(c_);
        const uint32_t weckerMaske = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(c_, 0, wecker_, wurzel_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &weckerMaske);
        xcb_flush(c_);
        try {
            lauscher_ = std::thread(&X11System::Lauschen, this);
        } catch (const std::system_error&) {
        }
    }
    ~X11System() override {
        if (lauscher_.joinable()) {
            if (!xcb_connection_has_error(c_)) {
                xcb_destroy_window(c_, wecker_);
                xcb_flush(c_);
            }
            lauscher_.join();
        }
        xcb_disconnect(c_);
    }

    FensterHandle AktivesFenster() override {
        if (!Bereit()) return kKeinFenster;
        // The window manager's answer is kept until it announces a new active window on the
        // root (the thread sees every change of the property), so that the ticks in between
        // ask nothing.
        if (aktivBekannt_ && lauscher_.joinable() && !aktivGeaendert_.exchange(false)) return aktiv_;
        // A window manager names the active client; without one the input focus tells it.
        bool vorhanden = false;
        const auto aktiv = Fensterliste(wurzel_, netAktiv_, &vorhanden);
        aktivBekannt_ = vorhanden;
        if (vorhanden) return aktiv_ = aktiv.empty() ? kKeinFenster : aktiv.front();

        xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        xcb_window_t fokus = f ? f->focus : XCB_NONE;
        std::free(f);
        if (fokus == XCB_NONE || fokus == XCB_INPUT_FOCUS_POINTER_ROOT || fokus == wurzel_) return kKeinFenster;
        return Klient(fokus);
    }

    bool FensterExistiert(FensterHandle h) override {
        if (!Bereit() || !GueltigeId(h)) return false;
        xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, Id(h)), nullptr);
        const bool da = r != nullptr;
        std::free(r);
        return da;
    }

    std::optional<std::string> TitelLesen(FensterHandle h, std::size_t maxZeichen) override {
        if (!Bereit() || !GueltigeId(h)) return std::nullopt;
        TitelBeobachten(Id(h));
        // Both names are asked for at once; the UTF-8 name wins where a client set it.
        const uint32_t laenge = static_cast<uint32_t>((maxZeichen * 4 + 3) / 4 + 1);
        auto k1 = xcb_get_property(c_, 0, Id(h), netName_, XCB_GET_PROPERTY_TYPE_ANY, 0, laenge);
        auto k2 = xcb_get_property(c_, 0, Id(h), XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, laenge);
        xcb_get_property_reply_t* netz = xcb_get_property_reply(c_, k1, nullptr);
        xcb_get_property_reply_t* wm = xcb_get_property_reply(c_, k2, nullptr);
        std::optional<std::string> titel;
        if (netz && wm) {
            const auto text = [](xcb_get_property_reply_t* r) {
                return std::string(static_cast<const char*>(xcb_get_property_value(r)),
                                   static_cast<std::size_t>(xcb_get_property_value_length(r)));
            };
            if (netz->type == utf8_ && netz->format == 8 && xcb_get_property_value_length(netz) > 0) {
                titel = text(netz);
            } else if (wm->format == 8 && wm->type == utf8_) {
                titel = text(wm);
            } else if (wm->format == 8) {
                titel = Latin1NachUtf8(std::string_view(static_cast<const char*>(xcb_get_property_value(wm)),
                                                        static_cast<std::size_t>(xcb_get_property_value_length(wm))));
            } else {
                titel = std::string();
            }
        }
        std::free(netz);
        std::free(wm);
        if (titel) *titel = ZeichenKuerzen(*titel, maxZeichen);
        return titel;
    }

    bool TitelSetzen(FensterHandle h, const std::string& text) override {
        if (!Bereit() || !GueltigeId(h)) return false;
        const std::string latin1 = Utf8NachLatin1(text);
        // A client that names its window in WM_NAME alone goes on doing so: a _NET_WM_NAME of
        // ours would hide its later titles behind a stale one, so it gets one only where it has
        // one already or where Latin-1 cannot hold the text.
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, Id(h), netName_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
        if (!r) return false;  // the window is gone
        const bool netz = r->type != XCB_ATOM_NONE || Latin1NachUtf8(latin1) != text;
        std::free(r);
        TitelBeobachten(Id(h));
        EigeneAenderung(Id(h), netz ? 2 : 1);
        xcb_void_cookie_t k1{};
        if (netz)
            k1 = xcb_change_property_checked(c_, XCB_PROP_MODE_REPLACE, Id(h), netName_, utf8_, 8,
                                             static_cast<uint32_t>(text.size()), text.data());
        auto k2 = xcb_change_property_checked(c_, XCB_PROP_MODE_REPLACE, Id(h), XCB_ATOM_WM_NAME,
                                              XCB_ATOM_STRING, 8, static_cast<uint32_t>(latin1.size()),
                                              latin1.data());
        xcb_flush(c_);
        xcb_generic_error_t* f1 = netz ? xcb_request_check(c_, k1) : nullptr;
        xcb_generic_error_t* f2 = xcb_request_check(c_, k2);
        const bool gut = !f1 && !f2;
        std::free(f1);
        std::free(f2);
        if (!gut) EigeneAenderung(Id(h), 0);  // refused: no notification of ours will come
        return gut;
    }

    // The answer is kept while the window manager's client list stands (it announces every
    // change on the root window); without such a list, for at most a second.
    FensterHandle FensterNachKlasse(const std::string& klasse) override {
        if (!Bereit()) return kKeinFenster;
        const auto jetzt = std::chrono::steady_clock::now();
        if (listeGeaendert_.exchange(false)) klassen_.clear();
        if (const auto it = klassen_.find(klasse); it != klassen_.end()) {
            const Fund& f = it->second;
            // Without the thread nobody sees the list change: then the one-second rule holds.
            if ((f.ausListe && lauscher_.joinable()) || jetzt - f.zeit < std::chrono::seconds(1)) return f.fenster;
        }
        bool ausListe = false;
        const FensterHandle h = KlasseSuchen(klasse, ausListe);
        klassen_[klasse] = Fund{h, ausListe, jetzt};
        return h;
    }

    FensterHandle EigenesFenster() override { return eigenes_; }
    void EigenesFensterSetzen(FensterHandle h) override { eigenes_ = h; }
    void BeiAenderung(std::function<void()> melden) override { aenderung_.Setzen(std::move(melden)); }

private:
    struct Fund {
        FensterHandle fenster;
        bool ausListe;  // found through the window manager's list
        std::chrono::steady_clock::time_point zeit;
    };

    FensterHandle KlasseSuchen(const std::string& klasse, bool& ausListe) {
        bool vorhanden = false;
        const auto klienten = Fensterliste(wurzel_, netListe_, &vorhanden);
        ausListe = vorhanden;
        if (vorhanden) return ErstesDerKlasse(klienten, klasse);

        // No window manager keeps a list: search the tree level by level, each level's
        // requests sent together so that a full desktop costs a few round trips.
        std::vector<xcb_window_t> ebene{wurzel_};
        for (int tiefe = 0; tiefe < 8 && !ebene.empty(); ++tiefe) {
            std::vector<xcb_query_tree_cookie_t> cookies;
            for (xcb_window_t w : ebene) cookies.push_back(xcb_query_tree(c_, w));
            std::vector<xcb_window_t> kinder;
            for (auto k : cookies) {
                xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, k, nullptr);
                if (!r) continue;
                const xcb_window_t* w = xcb_query_tree_children(r);
                kinder.insert(kinder.end(), w, w + xcb_query_tree_children_length(r));
                std::free(r);
            }
            if (const FensterHandle h = ErstesDerKlasse(kinder, klasse)) return h;
            ebene = std::move(kinder);
        }
        return kKeinFenster;
    }

    // Nothing is asked of a connection the server has closed.
    bool Bereit() {
        if (xcb_connection_has_error(c_)) return false;
        if (!lauscher_.joinable())  // nobody reads the events: drop them so they do not pile up
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
        return true;
    }

    // A window whose title the meter reads or writes is watched, so that a title the window
    // sets itself (which drops the meter's text) is announced, and the next tick puts the text
    // back. Only the name properties count; the window's other properties are dropped.
    void TitelBeobachten(xcb_window_t w) {
        if (!lauscher_.joinable() || !beobachtet_.insert(w).second) return;
        const uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &maske);
    }

    // The meter's own title changes bring notifications too; they are no news. `anzahl` is the
    // number of properties the change sets, 0 = it was refused and sets none.
    void EigeneAenderung(xcb_window_t w, int anzahl) {
        std::lock_guard<std::mutex> sperre(eigeneSperre_);
        if (anzahl > 0) eigene_[w] += anzahl;
        else eigene_.erase(w);
    }

    bool WarEigeneAenderung(xcb_window_t w) {
        std::lock_guard<std::mutex> sperre(eigeneSperre_);
        const auto it = eigene_.find(w);
        if (it == eigene_.end()) return false;
        if (--it->second == 0) eigene_.erase(it);
        return true;
    }

    // A change of the root's client list (or of whether there is one) makes the next search ask
    // again, and a watched window's new title is announced; every other event (other
    // properties, keyboard mapping changes, the errors of requests whose replies were not
    // waited for) is dropped.
    void Lauschen() {
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const uint8_t art = e->response_type & 0x7F;
            bool ende = false;
            if (art == XCB_PROPERTY_NOTIFY) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                const bool liste = p->window == wurzel_ && p->atom == netListe_;
                const bool aktiv = p->window == wurzel_ && p->atom == netAktiv_;
                const bool titel = p->window != wurzel_ && (p->atom == XCB_ATOM_WM_NAME || p->atom == netName_) &&
                                   !WarEigeneAenderung(p->window);
                if (liste) listeGeaendert_ = true;
                if (aktiv) aktivGeaendert_ = true;
                if (liste || aktiv || titel) aenderung_.Melden();
            } else if (art == XCB_DESTROY_NOTIFY) {
                ende = reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window == wecker_;
            }
            std::free(e);
            if (ende) return;
        }
    }

    static bool GueltigeId(FensterHandle h) { return h != kKeinFenster && h <= 0xFFFFFFFFu; }
    static xcb_window_t Id(FensterHandle h) { return static_cast<xcb_window_t>(h); }

    // A property holding window ids; `vorhanden` says whether the property exists at all.
    std::vector<xcb_window_t> Fensterliste(xcb_window_t w, xcb_atom_t eigenschaft, bool* vorhanden) {
        *vorhanden = false;
        std::vector<xcb_window_t> liste;
        if (eigenschaft == XCB_ATOM_NONE) return liste;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, eigenschaft, XCB_ATOM_WINDOW, 0, 16384), nullptr);
        if (r && r->type == XCB_ATOM_WINDOW && r->format == 32) {
            *vorhanden = true;
            const auto* werte = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
            for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
                if (werte[i] != XCB_NONE) liste.push_back(werte[i]);
        }
        std::free(r);
        return liste;
    }

    // WM_CLASS holds the instance and the class name, each ended by a zero byte.
    FensterHandle ErstesDerKlasse(const std::vector<xcb_window_t>& fenster, const std::string& klasse) {
        std::vector<xcb_get_property_cookie_t> cookies;
        for (xcb_window_t w : fenster)
            cookies.push_back(xcb_get_property(c_, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
        FensterHandle gefunden = kKeinFenster;
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            xcb_get_property_reply_t* r = xcb_get_property_reply(c_, cookies[i], nullptr);
            if (r && gefunden == kKeinFenster && r->format == 8) {
                const char* p = static_cast<const char*>(xcb_get_property_value(r));
                const std::string werte(p, static_cast<std::size_t>(xcb_get_property_value_length(r)));
                const auto null = werte.find('\0');
                const std::string instanz = werte.substr(0, null);
                std::string name = null == std::string::npos ? std::string() : werte.substr(null + 1);
                if (const auto ende = name.find('\0'); ende != std::string::npos) name.resize(ende);
                if (instanz == klasse || name == klasse) gefunden = fenster[i];
            }
            std::free(r);  // every reply is collected, also after a match
        }
        return gefunden;
    }

    bool HatWmState(xcb_window_t w) {
        if (wmState_ == XCB_ATOM_NONE) return false;
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, wmState_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
        const bool ja = r && r->type != XCB_ATOM_NONE;
        std::free(r);
        return ja;
    }

    // The focus may rest on a child of a client, or on a window manager's frame: the client is
    // the window with WM_STATE on the way up or below the top-level window. Without a window
    // manager nobody sets WM_STATE: then the top-level window itself; with one, a window without
    // it is the manager's own (its focus holder) and no client.
    FensterHandle Klient(xcb_window_t w) {
        xcb_window_t oben = w;
        for (int schritte = 0; schritte < 64; ++schritte) {
            if (HatWmState(oben)) return oben;
            xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, oben), nullptr);
            if (!r) return kKeinFenster;
            const xcb_window_t eltern = r->parent;
            std::free(r);
            if (eltern == wurzel_ || eltern == XCB_NONE) break;
            oben = eltern;
        }
        if (const xcb_window_t unten = KlientDarunter(oben, 0)) return unten;
        bool verwalter = false;
        Fensterliste(wurzel_, netWm_, &verwalter);
        return verwalter ? kKeinFenster : oben;
    }

    xcb_window_t KlientDarunter(xcb_window_t w, int tiefe) {
        if (tiefe > 6) return XCB_NONE;
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
        if (!r) return XCB_NONE;
        const xcb_window_t* k = xcb_query_tree_children(r);
        const std::vector<xcb_window_t> kinder(k, k + xcb_query_tree_children_length(r));
        std::free(r);
        for (xcb_window_t kind : kinder)
            if (HatWmState(kind)) return kind;
        for (xcb_window_t kind : kinder)
            if (const xcb_window_t tiefer = KlientDarunter(kind, tiefe + 1)) return tiefer;
        return XCB_NONE;
    }

    xcb_connection_t* c_;
    xcb_window_t wurzel_;
    xcb_atom_t netAktiv_ = XCB_ATOM_NONE, netListe_ = XCB_ATOM_NONE, netName_ = XCB_ATOM_NONE,
               utf8_ = XCB_ATOM_NONE, wmState_ = XCB_ATOM_NONE, netWm_ = XCB_ATOM_NONE;
    FensterHandle eigenes_ = kKeinFenster;
    std::map<std::string, Fund> klassen_;  // the last search by class
    std::atomic<bool> listeGeaendert_{false};
    // The active window as the window manager named it last (while aktivBekannt_).
    FensterHandle aktiv_ = kKeinFenster;
    bool aktivBekannt_ = false;
    std::atomic<bool> aktivGeaendert_{false};
    xcb_window_t wecker_ = XCB_NONE;
    std::set<xcb_window_t> beobachtet_;  // windows whose title changes are announced
    std::mutex eigeneSperre_;
    std::map<xcb_window_t, int> eigene_;  // notifications still to come of the meter's own sets
    std::thread lauscher_;
    Ankuendigung aenderung_;  // told of each announcement, on the thread
};

}  // namespace

std::unique_ptr<Fenstersystem> LeeresFenstersystem() { return std::make_unique<LeeresSystem>(); }

std::unique_ptr<Fenstersystem> FenstersystemOeffnen() {
    const char* anzeige = std::getenv("DISPLAY");
    if (!anzeige || !*anzeige) return LeeresFenstersystem();  // no X server, e.g. Wayland only
    int bildschirm = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &bildschirm);
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        return LeeresFenstersystem();
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < bildschirm && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return LeeresFenstersystem();
    }
    return std::make_unique<X11System>(c, it.data->root);
}
