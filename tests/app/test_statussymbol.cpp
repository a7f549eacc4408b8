// SPDX-License-Identifier: GPL-3.0-or-later
// The meter in a status area: the real program under Xvfb with openbox, and a status area of
// the test's own (statusbeobachter.py) on a session bus of the test's own. The item registers,
// its tooltip and drawing follow a connection switched by hand, a click brings the minimised
// meter back, and its menu holds the main menu's items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/hilfen/Programmordner.h"
#include "tests/hilfen/Prozess.h"
#include "tests/hilfen/Xvfb.h"

using namespace testprozess;

namespace {

std::vector<std::string> Zeilen(const std::filesystem::path& datei) {
    std::vector<std::string> zeilen;
    std::ifstream f(datei);
    for (std::string z; std::getline(f, z);) zeilen.push_back(z);
    return zeilen;
}

// The last line of the status area's record that begins with `art` + " ", waited for until
// `passt` accepts it; "" when none came.
template <class Bedingung>
std::string Abwarten(const std::filesystem::path& datei, const std::string& art, Bedingung passt) {
    for (int i = 0; i < 100; ++i) {
        std::string letzte;
        for (const std::string& z : Zeilen(datei))
            if (z.rfind(art + " ", 0) == 0) letzte = z.substr(art.size() + 1);
        if (!letzte.empty() && passt(letzte)) return letzte;
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

std::string FensterSuchen(const std::string& anzeige, const std::string& muster) {
    for (int i = 0; i < 100; ++i) {
        const std::string id =
            Ausgabe("DISPLAY=" + anzeige + " xdotool search --name '" + muster + "' 2>/dev/null | head -n1");
        if (!id.empty()) return id;
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

bool Minimiert(const std::string& anzeige, const std::string& id) {
    return Ausgabe("DISPLAY=" + anzeige + " xprop -id " + id + " WM_STATE").find("Iconic") != std::string::npos;
}

bool MinimiertAbwarten(const std::string& anzeige, const std::string& id, bool soll) {
    for (int i = 0; i < 50; ++i) {
        if (Minimiert(anzeige, id) == soll) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

bool Enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

TEST(Statussymbol, FolgtDerVerbindungUndHoltDenZaehlerZurueck) {
    for (const char* p : {"Xvfb", "openbox", "xdotool", "xprop", "dbus-daemon", "dbus-send"})
        if (!Vorhanden(p)) GTEST_SKIP() << p << " fehlt";
    if (std::system("/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null") != 0) GTEST_SKIP() << "python3-dbus fehlt";
    EigenesX x;
    ASSERT_GT(x.pid, 0);
    Sitzungsbus bus;
    ASSERT_FALSE(bus.adresse.empty());
    Programmordner ordner{KOSTRIX_PROGRAMM};
    const std::filesystem::path protokoll = ordner.pfad / "status.txt";
    const std::vector<std::string> umgebung{"DISPLAY=" + x.anzeige, bus.Umgebung(), "QT_QPA_PLATFORM=xcb",
                                            "XDG_CURRENT_DESKTOP=", "XDG_DATA_HOME=" + ordner.pfad.string()};

    Prozess wm({"openbox"}, umgebung);
    Prozess statusbereich({"/usr/bin/python3", KOSTRIX_STATUSBEOBACHTER, protokoll.string()}, umgebung);
    for (int i = 0; i < 50 && Zeilen(protokoll).empty(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(Zeilen(protokoll).empty()) << "the status area did not come up";
    std::this_thread::sleep_for(300ms);  // openbox up before the first window

    Prozess zaehler({(ordner.pfad / "aol-kostrix").string()}, umgebung, (ordner.pfad / "zaehler.txt").string());
    const std::string item = Abwarten(protokoll, "item", [](const std::string&) { return true; });
    ASSERT_FALSE(item.empty()) << "no status item registered";
    const auto immer = [](const std::string&) { return true; };
    const std::string offline = Abwarten(protokoll, "tooltip", immer);
    EXPECT_TRUE(Enthaelt(offline, "Offline")) << offline;
    const std::string bildOffline = Abwarten(protokoll, "icon", immer);

    const std::string menue = Abwarten(protokoll, "menue", immer);
    for (const char* eintrag : {"aktive _Verbindung", "_Optionen...", "_Logbuch", "_Programminfo..."})
        EXPECT_TRUE(Enthaelt(menue, eintrag)) << menue;

    // Online by the manual switch: a double click on "Online".
    const std::string id = FensterSuchen(x.anzeige, "^AOL-Kostrix   V ");
    ASSERT_FALSE(id.empty());
    Ausgabe("DISPLAY=" + x.anzeige + " xdotool mousemove --window " + id + " 24 11 click --repeat 2 --delay 60 1");
    const std::string online = Abwarten(protokoll, "tooltip", [](const std::string& t) {
        return Enthaelt(t, "Online") && Enthaelt(t, "Verb.Dauer: 00:00:02");
    });
    EXPECT_FALSE(online.empty()) << "the tooltip did not follow the connection: " << Abwarten(protokoll, "tooltip", immer);
    const std::string bildOnline = Abwarten(protokoll, "icon", [&](const std::string& b) { return b != bildOffline; });
    EXPECT_FALSE(bildOnline.empty()) << "online and offline are drawn alike";

    // A click on the item brings the minimised meter back.
    Ausgabe("DISPLAY=" + x.anzeige + " xdotool windowminimize " + id);
    ASSERT_TRUE(MinimiertAbwarten(x.anzeige, id, true));
    const std::string dienst = Abwarten(protokoll, "item", immer);
    Ausgabe(bus.Umgebung() + " dbus-send --session --type=method_call --dest=" + dienst +
            " /StatusNotifierItem org.kde.StatusNotifierItem.Activate int32:0 int32:0");
    EXPECT_TRUE(MinimiertAbwarten(x.anzeige, id, false));
    for (int i = 0; i < 50 && !Enthaelt(Ausgabe("DISPLAY=" + x.anzeige + " xwininfo -id " + id), "IsViewable"); ++i)
        std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(500ms);  // the window manager has placed it again

    // Offline again: the tooltip says so and keeps the connection's last value.
    Ausgabe("DISPLAY=" + x.anzeige + " xdotool mousemove --window " + id + " 24 11 click --repeat 2 --delay 60 1");
    const std::string wiederOffline = Abwarten(protokoll, "tooltip", [](const std::string& t) {
        return Enthaelt(t, "Offline") && Enthaelt(t, "Verb.Dauer: ");
    });
    EXPECT_FALSE(wiederOffline.empty()) << Abwarten(protokoll, "tooltip", immer);

    EXPECT_EQ(Abwarten(protokoll, "icon", immer), bildOffline);
    EXPECT_TRUE(zaehler.Laeuft());
}

}  // namespace
