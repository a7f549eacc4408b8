// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 window system against a private X server (Xvfb, with and without openbox) and windows
// of another process.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hooks/AolFreibereich.h"
#include "core/Titelleiste.h"
#include "hooks/X11Fenstersystem.h"

namespace {

std::optional<std::string> Programm(const std::string& name) {
    const char* pfad = std::getenv("PATH");
    std::stringstream teile(pfad ? pfad : "/usr/bin:/bin");
    for (std::string d; std::getline(teile, d, ':');) {
        const std::string p = d + "/" + name;
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return std::nullopt;
}

// Starts a program; the child's fd `kindFd` (if >= 0) becomes its descriptor 3, its standard
// input and output are the given descriptors (or /dev/null).
pid_t Starten(const std::vector<std::string>& argv, const std::string& anzeige, int ein = -1, int aus = -1,
              int kindFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int leer = ::open("/dev/null", O_RDWR);
    dup2(ein >= 0 ? ein : leer, 0);
    dup2(aus >= 0 ? aus : leer, 1);
    dup2(leer, 2);
    if (kindFd >= 0) dup2(kindFd, 3);
    for (int fd = 4; fd < 256; ++fd) ::close(fd);
    if (!anzeige.empty()) setenv("DISPLAY", anzeige.c_str(), 1);
    std::vector<char*> a;
    for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
}

void Beenden(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Reads one line within the deadline.
std::optional<std::string> Zeile(int fd, std::chrono::milliseconds frist) {
    std::string zeile;
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (std::chrono::steady_clock::now() < ende) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return zeile;
        zeile += c;
    }
    return std::nullopt;
}

bool Warten(const std::function<bool()>& bedingung) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < ende) {
        if (bedingung()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return bedingung();
}

// A private X server, optionally with openbox, and the test's own connection to it.
class XSitzung {
public:
    XSitzung() {
        const auto xvfb = Programm("Xvfb");
        if (!xvfb) return;
        int rohr[2];
        if (pipe(rohr) != 0) return;
        // -displayfd lets the server take a free display number itself and tell it.
        xvfb_ = Starten({*xvfb, "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "800x600x24"}, "", -1, -1,
                        rohr[1]);
        ::close(rohr[1]);
        const auto nummer = Zeile(rohr[0], std::chrono::seconds(20));
        ::close(rohr[0]);
        if (!nummer || nummer->empty()) return;
        anzeige = ":" + *nummer;
        c = xcb_connect(anzeige.c_str(), nullptr);
        if (xcb_connection_has_error(c)) return;
        wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        bereit = true;
    }
    ~XSitzung() {
        if (fensterEin_ >= 0) ::close(fensterEin_);  // the window program ends with its input
        if (fenster_ > 0) waitpid(fenster_, nullptr, 0);
        if (c) xcb_disconnect(c);
        Beenden(openbox_);
        Beenden(xvfb_);
    }

    // openbox, started after the windows: a window mapped while openbox is still starting is
    // sometimes left unmanaged, the ones already there are always taken over.
    bool OpenboxStarten(std::size_t klienten) {
        const auto openbox = Programm("openbox");
        if (!openbox) return false;
        openbox_ = Starten({*openbox, "--sm-disable"}, anzeige);
        const xcb_atom_t liste = Atom("_NET_CLIENT_LIST");
        return Warten([&] { return Fensterwerte(wurzel, liste).size() == klienten; });
    }

    // Windows of another process; each entry "instanz,klasse,titel".
    std::vector<xcb_window_t> FensterOeffnen(const std::vector<std::string>& fenster) {
        int ein[2], aus[2];
        if (pipe(ein) != 0 || pipe(aus) != 0) return {};
        std::vector<std::string> argv{KOSTRIX_TESTFENSTER};
        argv.insert(argv.end(), fenster.begin(), fenster.end());
        fenster_ = Starten(argv, anzeige, ein[0], aus[1]);
        ::close(ein[0]);
        ::close(aus[1]);
        fensterEin_ = ein[1];
        std::vector<xcb_window_t> ids;
        for (std::size_t i = 0; i < fenster.size(); ++i) {
            const auto z = Zeile(aus[0], std::chrono::seconds(10));
            if (!z) break;
            ids.push_back(static_cast<xcb_window_t>(std::stoul(*z, nullptr, 16)));
        }
        ::close(aus[0]);
        return ids;
    }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }

    std::string Eigenschaft(xcb_window_t w, xcb_atom_t a) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        std::string s;
        if (r) s.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return s;
    }
    std::string NetName(xcb_window_t w) { return Eigenschaft(w, Atom("_NET_WM_NAME")); }
    std::string WmName(xcb_window_t w) { return Eigenschaft(w, XCB_ATOM_WM_NAME); }

    std::vector<xcb_window_t> Fensterwerte(xcb_window_t w, xcb_atom_t a) {
        const std::string roh = Eigenschaft(w, a);
        std::vector<xcb_window_t> v(roh.size() / 4);
        if (!v.empty()) std::memcpy(v.data(), roh.data(), v.size() * 4);
        return v;
    }

    // Asks the window manager to activate w, as a pager would.
    void Aktivieren(xcb_window_t w) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = Atom("_NET_ACTIVE_WINDOW");
        e.data.data32[0] = 2;
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(c);
    }

    bool Sichtbar(xcb_window_t w) {
        xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        const bool ja = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(r);
        return ja;
    }

    void ServerBeenden() { Beenden(xvfb_); }

    bool bereit = false;
    std::string anzeige;
    xcb_connection_t* c = nullptr;
    xcb_window_t wurzel = 0;

private:
    pid_t xvfb_ = -1, openbox_ = -1, fenster_ = -1;
    int fensterEin_ = -1;
};

// DISPLAY for the code under test, restored afterwards.
class Anzeige {
public:
    explicit Anzeige(const char* wert) {
        if (const char* alt = std::getenv("DISPLAY")) alt_ = alt;
        if (wert) setenv("DISPLAY", wert, 1);
        else unsetenv("DISPLAY");
    }
    ~Anzeige() {
        if (alt_) setenv("DISPLAY", alt_->c_str(), 1);
        else unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> alt_;
};

const std::string kAnhang = "   || Einheiten: 000037 ||";

TEST(X11Titel, MitOpenbox) {
    if (!Programm("Xvfb")) GTEST_SKIP() << "Xvfb fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    const auto ids = x.FensterOeffnen({"editor,Editor,Fenster A", "rechner,Rechner,Fenster B – Größe",
                                       "aol,AOL Frame25,America Online"});
    ASSERT_EQ(ids.size(), 3u);
    const xcb_window_t a = ids[0], b = ids[1], aol = ids[2];
    ASSERT_TRUE(x.OpenboxStarten(3)) << "openbox übernahm die Fenster nicht";

    Anzeige d(x.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    Messzustand z;
    z.AnzeigeModus = 2;
    z.Aktuell.Einheiten = 37;
    Titelanzeige t(*fs, z);

    // Before any activation openbox's own focus holder has the focus: that is no target.
    const FensterHandle vorher = fs->AktivesFenster();
    EXPECT_TRUE(vorher == kKeinFenster || vorher == a || vorher == b || vorher == aol) << std::hex << vorher;

    x.Aktivieren(a);
    ASSERT_TRUE(Warten([&] { return fs->AktivesFenster() == a; }));
    t.TitelAktFenster();
    EXPECT_EQ(x.NetName(a), "Fenster A" + kAnhang);
    EXPECT_EQ(x.WmName(a), "Fenster A" + kAnhang);
    EXPECT_EQ(x.NetName(b), "Fenster B – Größe");

    x.Aktivieren(b);
    ASSERT_TRUE(Warten([&] { return fs->AktivesFenster() == b; }));
    t.TitelAktFenster();
    EXPECT_EQ(x.NetName(a), "Fenster A");
    EXPECT_EQ(x.WmName(a), "Fenster A");
    EXPECT_EQ(x.NetName(b), "Fenster B – Größe" + kAnhang);
    EXPECT_EQ(x.WmName(b), "Fenster B ? Gr\xF6\xDF" "e" + kAnhang);  // WM_NAME is Latin-1

    // The AOL target, found by its class behind openbox's frames.
    EXPECT_EQ(fs->FensterNachKlasse("AOL Frame25"), aol);
    EXPECT_EQ(fs->FensterNachKlasse("aol"), aol);  // the instance name counts as well
    EXPECT_EQ(fs->FensterNachKlasse("Textverarbeitung"), kKeinFenster);
    t.TitelAOLFenster();
    EXPECT_EQ(x.NetName(aol), "America Online" + kAnhang);
    z.AnzeigeModus = 88;
    t.TitelAOLFenster();
    EXPECT_EQ(x.NetName(aol), "America Online");

    // The program's end takes the meter's text out of both targets.
    z.AnzeigeModus = 2;
    t.TitelAOLFenster();
    t.TitelAktFenster();
    ASSERT_EQ(x.NetName(aol), "America Online" + kAnhang);
    ASSERT_EQ(x.NetName(b), "Fenster B – Größe" + kAnhang);
    t.TitelZuruecknehmen();
    EXPECT_EQ(x.NetName(aol), "America Online");
    EXPECT_EQ(x.WmName(aol), "America Online");
    EXPECT_EQ(x.NetName(b), "Fenster B – Größe");
    EXPECT_EQ(x.WmName(b), "Fenster B ? Gr\xF6\xDF" "e");
    EXPECT_EQ(x.NetName(a), "Fenster A");

    AolFreibereich frei(*fs);
    EXPECT_FALSE(frei.ImFreienBereich());
    EXPECT_EQ(frei.AolFenster(), aol);
}

TEST(X11Titel, OhneFensterverwalter) {
    if (!Programm("Xvfb")) GTEST_SKIP() << "Xvfb fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    const auto ids = x.FensterOeffnen({"editor,Editor,Fenster A", "aol,AOL Frame25,America Online"});
    ASSERT_EQ(ids.size(), 2u);
    const xcb_window_t a = ids[0], aol = ids[1];
    ASSERT_TRUE(Warten([&] { return x.Sichtbar(a) && x.Sichtbar(aol); }));

    Anzeige d(x.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    EXPECT_EQ(fs->AktivesFenster(), kKeinFenster);  // the focus follows the pointer: no window

    // The focus on a child of A (as toolkits do): A is the window whose title counts.
    const xcb_window_t kind = xcb_generate_id(x.c);
    xcb_create_window(x.c, XCB_COPY_FROM_PARENT, kind, a, 5, 5, 50, 20, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(x.c, kind);
    xcb_flush(x.c);
    ASSERT_TRUE(Warten([&] { return x.Sichtbar(kind); }));
    xcb_set_input_focus(x.c, XCB_INPUT_FOCUS_POINTER_ROOT, kind, XCB_CURRENT_TIME);
    xcb_flush(x.c);
    ASSERT_TRUE(Warten([&] { return fs->AktivesFenster() == a; }));

    Messzustand z;
    z.AnzeigeModus = 2;
    z.Aktuell.Einheiten = 37;
    Titelanzeige t(*fs, z);
    t.TitelAktFenster();
    EXPECT_EQ(x.NetName(a), "Fenster A" + kAnhang);
    EXPECT_EQ(x.NetName(kind), "");

    EXPECT_EQ(fs->FensterNachKlasse("AOL Frame25"), aol);  // found by walking the tree
    t.TitelAOLFenster();
    EXPECT_EQ(x.WmName(aol), "America Online" + kAnhang);

    // A window closed since: gone for every operation.
    xcb_destroy_window(x.c, a);
    xcb_flush(x.c);
    ASSERT_TRUE(Warten([&] { return !fs->FensterExistiert(a); }));
    EXPECT_EQ(fs->TitelLesen(a, 199), std::nullopt);
    EXPECT_FALSE(fs->TitelSetzen(a, "x"));
    t.TitelAktFenster();  // the focus fell back to the root: nothing to restore, nothing to set
    EXPECT_EQ(t.LetztesFenster(), kKeinFenster);
    EXPECT_EQ(x.WmName(aol), "America Online" + kAnhang);

    // A client that names its window in WM_NAME alone: its later titles still count.
    const xcb_window_t alt = xcb_generate_id(x.c);
    xcb_create_window(x.c, XCB_COPY_FROM_PARENT, alt, x.wurzel, 0, 0, 50, 20, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const auto wmName = [&](const std::string& t) {
        xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, alt, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, t.size(), t.data());
        x.WmName(alt);  // a round trip: the server has the new name before the next client asks
    };
    wmName("Brief");
    EXPECT_TRUE(fs->TitelSetzen(alt, "Brief" + kAnhang));
    EXPECT_EQ(x.WmName(alt), "Brief" + kAnhang);
    EXPECT_EQ(x.NetName(alt), "");
    wmName("Zweiter Brief");
    EXPECT_EQ(fs->TitelLesen(alt, 199), "Zweiter Brief");
    EXPECT_TRUE(fs->TitelSetzen(alt, "Brief – 2"));  // beyond Latin-1: the UTF-8 name holds it
    EXPECT_EQ(x.NetName(alt), "Brief – 2");
    EXPECT_EQ(x.WmName(alt), "Brief ? 2");
}

TEST(X11Titel, XServerEndetWaehrendDesLaufs) {
    if (!Programm("Xvfb")) GTEST_SKIP() << "Xvfb fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    const auto ids = x.FensterOeffnen({"aol,AOL Frame25,America Online"});
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(Warten([&] { return x.Sichtbar(ids[0]); }));

    Anzeige d(x.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    Messzustand z;
    z.AnzeigeModus = 2;
    z.Aktuell.Einheiten = 37;
    Titelanzeige t(*fs, z);
    AolFreibereich frei(*fs);
    t.TitelAOLFenster();
    ASSERT_EQ(x.NetName(ids[0]), "America Online" + kAnhang);

    x.ServerBeenden();
    // Every later call finds nothing, at once, and the meter goes on.
    for (int i = 0; i < 3; ++i) {
        z.Aktuell.Einheiten = 38 + i;
        t.TitelAktFenster();
        t.TitelAOLFenster();
        EXPECT_FALSE(frei.ImFreienBereich());
        EXPECT_EQ(fs->AktivesFenster(), kKeinFenster);
        EXPECT_EQ(fs->FensterNachKlasse("AOL Frame25"), kKeinFenster);
        EXPECT_FALSE(fs->FensterExistiert(ids[0]));
        EXPECT_EQ(fs->TitelLesen(ids[0], 199), std::nullopt);
        EXPECT_FALSE(fs->TitelSetzen(ids[0], "x"));
    }
}

TEST(X11Titel, OhneXServerFindetNichtsUndAendertNichts) {
    const std::string frei = ":" + std::to_string(6000 + getpid() % 1000);
    const char* faelle[] = {nullptr, "", frei.c_str()};
    for (const char* wert : faelle) {
        if (wert && *wert && std::filesystem::exists("/tmp/.X11-unix/X" + std::string(wert + 1))) continue;
        Anzeige d(wert);
        auto fs = FenstersystemOeffnen();
        ASSERT_TRUE(fs);
        EXPECT_EQ(fs->AktivesFenster(), kKeinFenster);
        EXPECT_EQ(fs->FensterNachKlasse("AOL Frame25"), kKeinFenster);
        EXPECT_FALSE(fs->FensterExistiert(0x400001));
        EXPECT_EQ(fs->TitelLesen(0x400001, 199), std::nullopt);
        EXPECT_FALSE(fs->TitelSetzen(0x400001, "x"));
        fs->EigenesFensterSetzen(0x400005);
        EXPECT_EQ(fs->EigenesFenster(), 0x400005u);
        AolFreibereich sonde(*fs);
        EXPECT_FALSE(sonde.ImFreienBereich());
    }
}

// Stands between the code under test and the X server, on a display number of its own, and
// counts the bytes the client sends: every request, round trip or not, shows there.
class Zaehlvermittlung {
public:
    explicit Zaehlvermittlung(const std::string& ziel) : ziel_("/tmp/.X11-unix/X" + ziel.substr(1)) {
        for (int n = 400 + getpid() % 300; n < 1000 && anzeige.empty(); ++n) {
            const std::string pfad = "/tmp/.X11-unix/X" + std::to_string(n);
            // The number is taken as an X server takes it, by its lock file with our pid, so
            // that no server started meanwhile by another test picks it.
            const std::string sperre = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(pfad)) continue;
            const int fd = ::open(sperre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
            if (fd < 0) continue;
            char pid[16];
            std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
            const bool geschrieben = ::write(fd, pid, 11) == 11;
            ::close(fd);
            if (!geschrieben) {
                ::unlink(sperre.c_str());
                continue;
            }
            sperre_ = sperre;
            hoerer_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            std::strncpy(a.sun_path, pfad.c_str(), sizeof a.sun_path - 1);
            if (::bind(hoerer_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(hoerer_, 4) == 0) {
                pfad_ = pfad;
                anzeige = ":" + std::to_string(n);
            } else {
                ::close(hoerer_);
                hoerer_ = -1;
                ::unlink(sperre_.c_str());
                sperre_.clear();
            }
        }
        if (pipe(halt_) == 0) faden_ = std::thread([this] { Vermitteln(); });
    }
    ~Zaehlvermittlung() {
        if (faden_.joinable()) {
            ::close(halt_[1]);
            faden_.join();
            ::close(halt_[0]);
        }
        if (hoerer_ >= 0) ::close(hoerer_);
        if (!pfad_.empty()) ::unlink(pfad_.c_str());
        if (!sperre_.empty()) ::unlink(sperre_.c_str());
    }

    // Waits until the client has sent nothing for a while, then tells the count. Nothing comes
    // for a time is the thing waited for; 400 ms, so that a reader thread that a loaded machine
    // lets wait is not taken for a quiet one.
    std::size_t Ruhig() {
        std::size_t vorher = gesendet;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (gesendet == vorher) return vorher;
            vorher = gesendet;
        }
    }

    std::string anzeige;
    std::atomic<std::size_t> gesendet{0};    // client to server
    std::atomic<std::size_t> empfangen{0};   // server to client (taken by the client)

private:
    void Vermitteln() {
        pollfd p[2] = {{hoerer_, POLLIN, 0}, {halt_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) <= 0 || p[1].revents) return;
        const int klient = ::accept4(hoerer_, nullptr, nullptr, SOCK_CLOEXEC);
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, ziel_.c_str(), sizeof a.sun_path - 1);
        if (klient < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        char puffer[65536];
        for (;;) {
            pollfd w[3] = {{klient, POLLIN, 0}, {server, POLLIN, 0}, {halt_[0], POLLIN, 0}};
            if (::poll(w, 3, -1) < 0 || w[2].revents) break;
            if (w[0].revents) {
                const ssize_t n = ::read(klient, puffer, sizeof puffer);
                if (n <= 0 || ::write(server, puffer, static_cast<std::size_t>(n)) != n) break;
                gesendet += static_cast<std::size_t>(n);
            }
            if (w[1].revents) {
                const ssize_t n = ::read(server, puffer, sizeof puffer);
                if (n <= 0 || ::write(klient, puffer, static_cast<std::size_t>(n)) != n) break;
                empfangen += static_cast<std::size_t>(n);
            }
        }
        ::close(klient);
        ::close(server);
    }

    std::string ziel_, pfad_, sperre_;
    int hoerer_ = -1;
    int halt_[2] = {-1, -1};
    std::thread faden_;
};

// A top-level window of class "AOL Frame25" made on the test's own connection.
xcb_window_t AolFensterMachen(XSitzung& x) {
    const xcb_window_t w = xcb_generate_id(x.c);
    xcb_create_window(x.c, XCB_COPY_FROM_PARENT, w, x.wurzel, 10, 10, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string klasse = std::string("aol") + '\0' + "AOL Frame25" + '\0';
    xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, klasse.size(),
                        klasse.data());
    xcb_map_window(x.c, w);
    xcb_flush(x.c);
    return w;
}

// With a window manager, the free-area probe asks the X server nothing from tick to tick; a
// change of the client list (a window closed, a new one managed) is seen at the next tick.
TEST(X11Freibereich, KlientenlisteStattAnfrageJeTakt) {
    if (!Programm("Xvfb") || !Programm("openbox")) GTEST_SKIP() << "Xvfb oder openbox fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    const auto ids = x.FensterOeffnen({"editor,Editor,Fenster A", "aol,AOL Frame25,America Online"});
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(x.OpenboxStarten(2)) << "openbox übernahm die Fenster nicht";

    Zaehlvermittlung v(x.anzeige);
    ASSERT_FALSE(v.anzeige.empty());
    Anzeige d(v.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    AolFreibereich frei(*fs);
    EXPECT_FALSE(frei.ImFreienBereich());
    EXPECT_EQ(frei.AolFenster(), ids[1]);

    const std::size_t nachSuche = v.Ruhig();
    ASSERT_GT(nachSuche, 0u);  // the bytes are counted at all
    for (int takt = 0; takt < 50; ++takt) {
        EXPECT_FALSE(frei.ImFreienBereich());
        EXPECT_EQ(frei.AolFenster(), ids[1]);
    }
    EXPECT_EQ(v.Ruhig(), nachSuche);  // 50 ticks, not one request

    xcb_destroy_window(x.c, ids[1]);  // the AOL client ends
    xcb_flush(x.c);
    ASSERT_TRUE(Warten([&] { return frei.ImFreienBereich(), frei.AolFenster() == kKeinFenster; }));
    const xcb_window_t neu = AolFensterMachen(x);  // and starts again
    ASSERT_TRUE(Warten([&] { return frei.ImFreienBereich(), frei.AolFenster() == neu; }));
    const std::size_t nachNeu = v.Ruhig();
    EXPECT_GT(nachNeu, nachSuche);
    for (int takt = 0; takt < 50; ++takt) frei.ImFreienBereich();
    EXPECT_EQ(v.Ruhig(), nachNeu);
    EXPECT_EQ(frei.AolFenster(), neu);
}

// Without a window manager there is no client list: the window tree is searched at most once a
// second, however often the ticks come.
TEST(X11Freibereich, OhneFensterverwalterHoechstensEinmalJeSekunde) {
    if (!Programm("Xvfb")) GTEST_SKIP() << "Xvfb fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    const auto ids = x.FensterOeffnen({"aol,AOL Frame25,America Online"});
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(Warten([&] { return x.Sichtbar(ids[0]); }));

    Zaehlvermittlung v(x.anzeige);
    ASSERT_FALSE(v.anzeige.empty());
    Anzeige d(v.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    AolFreibereich frei(*fs);
    frei.ImFreienBereich();
    EXPECT_EQ(frei.AolFenster(), ids[0]);

    // 3 seconds of ticks at the timer's pace: the count grows in at most 3 steps.
    std::size_t zuletzt = v.gesendet, schritte = 0;
    const auto beginn = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - beginn < std::chrono::seconds(3)) {
        frei.ImFreienBereich();
        std::this_thread::sleep_for(std::chrono::milliseconds(195));  // the timer's pace
        if (v.gesendet != zuletzt) ++schritte, zuletzt = v.gesendet;
    }
    EXPECT_GE(schritte, 2u);
    EXPECT_LE(schritte, 4u);

    // A window that closed is noticed within the second.
    xcb_destroy_window(x.c, ids[0]);
    xcb_flush(x.c);
    const auto zu = std::chrono::steady_clock::now();
    ASSERT_TRUE(Warten([&] { return frei.ImFreienBereich(), frei.AolFenster() == kKeinFenster; }));
    EXPECT_LE(std::chrono::steady_clock::now() - zu, std::chrono::milliseconds(1300));
}

// The root's property changes are announced to the meter all the time, also while it asks
// nothing for hours (offline): they are taken as they come and never pile up in the server.
TEST(X11Freibereich, EreignisseStauenSichNicht) {
    if (!Programm("Xvfb")) GTEST_SKIP() << "Xvfb fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    Zaehlvermittlung v(x.anzeige);
    ASSERT_FALSE(v.anzeige.empty());
    Anzeige d(v.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    EXPECT_EQ(fs->FensterNachKlasse("AOL Frame25"), kKeinFenster);
    v.Ruhig();
    const std::size_t vorher = v.empfangen;

    // 30,000 changes of a root property make 960,000 bytes of events, far more than the sockets
    // hold: they reach the meter only if it reads them without being asked.
    const xcb_atom_t a = x.Atom("KOSTRIX_TEST");
    for (uint32_t i = 0; i < 30000; ++i)
        xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, x.wurzel, a, XCB_ATOM_CARDINAL, 32, 1, &i);
    xcb_flush(x.c);
    x.Atom("KOSTRIX_TEST");  // a round trip: the server has done them all
    EXPECT_TRUE(Warten([&] { return v.empfangen - vorher >= 30000u * 32; })) << v.empfangen - vorher;
    EXPECT_EQ(fs->FensterNachKlasse("AOL Frame25"), kKeinFenster);  // and it still answers
}

// With a window manager the active window is asked for once and then taken from its
// announcements: ticks in between send the X server nothing, a new activation is seen.
TEST(X11Titel, AktivesFensterOhneAnfrageJeTakt) {
    if (!Programm("Xvfb") || !Programm("openbox")) GTEST_SKIP() << "Xvfb oder openbox fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    const auto ids = x.FensterOeffnen({"editor,Editor,Fenster A", "rechner,Rechner,Fenster B"});
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(x.OpenboxStarten(2)) << "openbox übernahm die Fenster nicht";

    Zaehlvermittlung v(x.anzeige);
    ASSERT_FALSE(v.anzeige.empty());
    Anzeige d(v.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    x.Aktivieren(ids[0]);
    ASSERT_TRUE(Warten([&] { return fs->AktivesFenster() == ids[0]; }));
    // The announcement of this activation may come after the answer: it is taken up once.
    v.Ruhig();
    EXPECT_EQ(fs->AktivesFenster(), ids[0]);
    const std::size_t nachFrage = v.Ruhig();
    // openbox may announce the same activation again a little later (on the focus change that
    // follows it); each announcement costs one GetProperty request of 24 bytes.
    constexpr std::size_t kZweiFragen = 2 * 24;
    ASSERT_GT(nachFrage, 0u);
    for (int takt = 0; takt < 50; ++takt) EXPECT_EQ(fs->AktivesFenster(), ids[0]);
    EXPECT_LE(v.Ruhig() - nachFrage, kZweiFragen);  // 50 ticks, not 50 requests

    x.Aktivieren(ids[1]);
    ASSERT_TRUE(Warten([&] { return fs->AktivesFenster() == ids[1]; }));
    v.Ruhig();
    EXPECT_EQ(fs->AktivesFenster(), ids[1]);
    const std::size_t nachWechsel = v.Ruhig();
    EXPECT_GT(nachWechsel, nachFrage);
    for (int takt = 0; takt < 50; ++takt) EXPECT_EQ(fs->AktivesFenster(), ids[1]);
    EXPECT_LE(v.Ruhig() - nachWechsel, kZweiFragen);
}

// A window that sets its own title drops the meter's text: that is announced, so that the
// sleeping timer runs the next tick and the text comes back. The meter's own title changes are
// no news, nor are other properties of the window.
TEST(X11Titel, NeuerTitelEinesBeschriebenenFenstersWirdGemeldet) {
    if (!Programm("Xvfb") || !Programm("openbox")) GTEST_SKIP() << "Xvfb oder openbox fehlt";
    XSitzung x;
    ASSERT_TRUE(x.bereit) << "Xvfb lief nicht an";
    const auto ids = x.FensterOeffnen({"editor,Editor,Fenster A", "aol,AOL Frame25,America Online"});
    ASSERT_EQ(ids.size(), 2u);
    const xcb_window_t a = ids[0], aol = ids[1];
    ASSERT_TRUE(x.OpenboxStarten(2)) << "openbox übernahm die Fenster nicht";

    Anzeige d(x.anzeige.c_str());
    auto fs = FenstersystemOeffnen();
    std::atomic<int> gemeldet{0};
    fs->BeiAenderung([&] { ++gemeldet; });
    Messzustand z;
    z.AnzeigeModus = 2;
    z.Aktuell.Einheiten = 37;
    Titelanzeige t(*fs, z);
    t.TitelAOLFenster();
    ASSERT_EQ(x.NetName(aol), "America Online" + kAnhang);
    auto ruhig = [&] {
        for (int n = -1; n != gemeldet.load();) {
            n = gemeldet.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return gemeldet.load();
    };
    const auto setzen = [&](xcb_window_t w, xcb_atom_t eigenschaft, xcb_atom_t typ, const std::string& text) {
        xcb_change_property(x.c, XCB_PROP_MODE_REPLACE, w, eigenschaft, typ, 8, static_cast<uint32_t>(text.size()),
                            text.data());
        xcb_flush(x.c);
    };
    int vorher = ruhig();

    z.Aktuell.Einheiten = 38;  // the meter's own change
    t.TitelAOLFenster();
    ASSERT_EQ(x.NetName(aol), "America Online   || Einheiten: 000038 ||");
    EXPECT_EQ(ruhig(), vorher);

    setzen(aol, x.Atom("_NET_WM_NAME"), x.Atom("UTF8_STRING"), "America Online – Post");
    EXPECT_TRUE(Warten([&] { return gemeldet.load() > vorher; }));
    t.TitelAOLFenster();  // the next tick
    EXPECT_EQ(x.NetName(aol), "America Online – Post   || Einheiten: 000038 ||");
    vorher = ruhig();

    setzen(aol, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "America Online");  // a client of WM_NAME alone
    EXPECT_TRUE(Warten([&] { return gemeldet.load() > vorher; }));
    vorher = ruhig();
    setzen(aol, x.Atom("KOSTRIX_TEST"), XCB_ATOM_STRING, "egal");  // another property
    EXPECT_EQ(ruhig(), vorher);
    setzen(a, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Fenster A2");  // a window the meter never wrote
    EXPECT_EQ(ruhig(), vorher);
}

}  // namespace
