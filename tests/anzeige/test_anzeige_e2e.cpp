// SPDX-License-Identifier: GPL-3.0-or-later
// The real program under Xvfb with openbox: started from a copy in a directory that holds its
// TARIMET.INI, switched online by a double click on "Online", metered for a few seconds, switched
// off again and closed. The screenshot of the counting LED digits goes to
// docs/bilder/hauptfenster-e2e.png.
#include <gtest/gtest.h>

#include "tests/hilfen/Fensterverwalter.h"
#include "tests/hilfen/Prozess.h"
#include "tests/hilfen/Xvfb.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

using testprozess::Ausgabe;
using testprozess::Prozess;
using testprozess::Vorhanden;

// Waits until a window whose whole title matches `muster` (a regular expression) exists.
std::string FensterSuchen(const std::string& anzeige, const std::string& muster, std::chrono::seconds frist) {
    std::string id;
    WartenBis(
        [&] {
            id = Ausgabe("DISPLAY=" + anzeige + " xdotool search --onlyvisible --name '" + muster + "' 2>/dev/null | head -n1");
            return !id.empty();
        },
        frist, 100ms);
    return id;
}

QString IniLesen(const QString& pfad) {
    QFile d(pfad);
    if (!d.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(d.readAll());
}

// The value of key in section of an INI text.
QString IniWert(const QString& ini, const QString& sektion, const QString& schluessel) {
    bool drin = false;
    for (QString zeile : ini.split('\n')) {
        zeile = zeile.trimmed();
        if (zeile.startsWith('[')) {
            drin = zeile.compare("[" + sektion + "]", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (drin && zeile.section('=', 0, 0).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0)
            return zeile.section('=', 1);
    }
    return {};
}

// Count of aqua pixels (lit LED segments) in a rectangle of the screenshot.
int AquaPixel(const QImage& bild, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (bild.valid(x, y) && bild.pixelColor(x, y) == QColor(0, 255, 255)) ++n;
    return n;
}

struct Geometrie {
    int x = 0, y = 0, breite = 0, hoehe = 0;
};

// The client area on the screen (xwininfo gives absolute coordinates also inside a frame).
Geometrie FensterGeometrie(const std::string& anzeige, const std::string& id) {
    Geometrie g;
    const QString text = QString::fromStdString(Ausgabe("DISPLAY=" + anzeige + " xwininfo -id " + id));
    for (const QString& zeile : text.split('\n')) {
        const QString k = zeile.section(':', 0, 0).trimmed(), v = zeile.section(':', 1).trimmed();
        if (k == "Absolute upper-left X") g.x = v.toInt();
        if (k == "Absolute upper-left Y") g.y = v.toInt();
        if (k == "Width") g.breite = v.toInt();
        if (k == "Height") g.hoehe = v.toInt();
    }
    return g;
}

}  // namespace

TEST(EndeZuEnde, VerbindungMitHandschalterMessenUndLogbuchZeile) {
    for (const char* p : {"Xvfb", "openbox", "xdotool", "import", "xwininfo"})
        if (!Vorhanden(p)) GTEST_SKIP() << p << " fehlt";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString programm = dir.filePath("aol-kostrix");
    ASSERT_TRUE(QFile::copy(KOSTRIX_PROGRAMM, programm));
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        // The default place (lower right corner), manual online switch, a 90-second unit at every hour, no billing reminder.
        std::ofstream ini(dir.filePath("TARIMET.INI").toStdString());
        ini << "[PROGRAMM]\r\nPositionX=2000\r\nPositionY=2000\r\nManuellOnline=1\r\nDigitalanzeige=1\r\n"
            << "[ALLGEMEIN]\r\nOnlineAbrechnung=0\r\n";
        for (const char* sektion : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"}) {
            ini << "[" << sektion << "]\r\n";
            for (int h = 0; h < 24; ++h) ini << (h < 10 ? "0" : "") << h << "=90\r\n";
        }
    }
    const std::string protokoll = dir.filePath("protokoll.txt").toStdString();

    std::string anzeige;
    struct EigenesX {
        pid_t pid;
        void Beenden() {
            XvfbBeenden(pid);
            pid = -1;
        }
        ~EigenesX() { Beenden(); }
    } xvfb{XvfbStarten(anzeige, "800x600x24")};
    ASSERT_GT(xvfb.pid, 0);
    const std::vector<std::string> umgebung = {"DISPLAY=" + anzeige, "QT_QPA_PLATFORM=xcb"};
    Prozess openbox({"openbox"}, umgebung, protokoll);
    ASSERT_TRUE(FensterverwalterAbwarten(anzeige)) << "openbox did not come up";
    XVerbindung x(anzeige);

    Prozess meter({programm.toStdString()}, umgebung, protokoll);
    ASSERT_GT(meter.pid, 0);
    // The exact caption, three blanks before "V".
    const std::string id = FensterSuchen(anzeige, "^AOL-Kostrix   V 1\\.2$", 15s);
    ASSERT_FALSE(id.empty()) << IniLesen(QString::fromStdString(protokoll)).toStdString();
    const auto fensterId = static_cast<xcb_window_t>(std::stoul(id));
    // Until openbox has framed it and the program has moved it into the lower right corner,
    // where the clicks below go: it is placed by openbox first, partly off the screen.
    ASSERT_TRUE(WartenBis(
        [&] {
            const Geometrie g = FensterGeometrie(anzeige, id);
            return x.Verwaltet(fensterId) && g.x + g.breite <= 800 && g.y + g.hoehe <= 600 &&
                   g.x + g.breite >= 800 - 10 && g.y + g.hoehe >= 600 - 10;
        },
        kFrist, 100ms))
        << "openbox did not take the window in";

    // A second meter on the same files says so and ends.
    {
        Prozess zweiter({programm.toStdString()}, umgebung, protokoll);
        const std::string box = FensterSuchen(anzeige, "^AOL-Kostrix  V 1\\.2$", 10s);
        ASSERT_FALSE(box.empty());
        Ausgabe("DISPLAY=" + anzeige + " xdotool windowactivate --sync " + box + " key Return");
        ASSERT_TRUE(zweiter.AbwartenBis(5s));
        EXPECT_TRUE(WIFEXITED(zweiter.status));
        EXPECT_EQ(WEXITSTATUS(zweiter.status), 1);
    }
    EXPECT_TRUE(meter.Laeuft());

    // "Programminfo..." from the menu of the "Optionen" button (98,113 50x20): while it is open
    // the window is not kept on top, afterwards it is again, and it stays the same X window.
    auto zustand = [&] { return Ausgabe("DISPLAY=" + anzeige + " xprop -id " + id + " _NET_WM_STATE 2>&1"); };
    EXPECT_NE(zustand().find("_NET_WM_STATE_ABOVE"), std::string::npos) << zustand();
    Ausgabe("DISPLAY=" + anzeige + " xdotool mousemove --window " + id + " 123 123 click 1");
    ASSERT_TRUE(WartenBis([&] { return x.AufklappfensterOffen(); })) << "the menu did not open";
    Ausgabe("DISPLAY=" + anzeige + " xdotool key p");
    const std::string info = FensterSuchen(anzeige, "^Programminfo$", 10s);
    ASSERT_FALSE(info.empty());
    WartenBis([&] { return zustand().find("_NET_WM_STATE_ABOVE") == std::string::npos; }, kFrist, 100ms);
    EXPECT_EQ(zustand().find("_NET_WM_STATE_ABOVE"), std::string::npos) << zustand();
    Ausgabe("DISPLAY=" + anzeige + " xdotool windowactivate --sync " + info + " key Return");
    WartenBis([&] { return zustand().find("_NET_WM_STATE_ABOVE") != std::string::npos; }, kFrist, 100ms);
    EXPECT_NE(zustand().find("_NET_WM_STATE_ABOVE"), std::string::npos) << zustand();
    EXPECT_EQ(FensterSuchen(anzeige, "^AOL-Kostrix   V 1\\.2$", 5s), id);

    // Double click on LabelOnline (7,4 35x14): online.
    Ausgabe("DISPLAY=" + anzeige + " xdotool mousemove --window " + id + " 24 11 click --repeat 2 --delay 60 1");
    const QString iniPfad = dir.filePath("TARIMET.INI");
    auto zeile1 = [&] { return IniWert(IniLesen(iniPfad), "LOGBUCH", "0001"); };
    ASSERT_TRUE(WartenBis([&] { return zeile1().contains("Abbruch"); }, kFrist, 100ms)) << "not online";
    // Metered time: the connection runs some seconds, for the counting digits and its logbook line.
    std::this_thread::sleep_for(4500ms);

    const Geometrie g = FensterGeometrie(anzeige, id);
    EXPECT_EQ(g.breite, 295);
    EXPECT_EQ(g.hoehe, 132);
    // Flush with the lower right corner, the window manager's frame included.
    EXPECT_LE(g.x + g.breite, 800);
    EXPECT_LE(g.y + g.hoehe, 600);
    EXPECT_GE(g.x + g.breite, 800 - 10);
    EXPECT_GE(g.y + g.hoehe, 600 - 10);
    const QString bild1 = dir.filePath("bild1.png"), bild2 = dir.filePath("bild2.png");
    Ausgabe("DISPLAY=" + anzeige + " import -window root " + bild1.toStdString());
    // More than a second, so that the second picture shows the next second counted.
    std::this_thread::sleep_for(1200ms);
    Ausgabe("DISPLAY=" + anzeige + " import -window root " + bild2.toStdString());

    QImage erstes(bild1), zweites(bild2);
    ASSERT_FALSE(erstes.isNull());
    ASSERT_FALSE(zweites.isNull());
    // The six digits are lit and the last one counts on between the two pictures.
    const QRect ziffern(g.x + 93, g.y + 27, 139, 38);
    const QRect letzte(g.x + 214, g.y + 27, 18, 38);
    EXPECT_GT(AquaPixel(erstes, ziffern), 300);
    EXPECT_NE(erstes.copy(letzte), zweites.copy(letzte));
    // LabelOnline is drawn fuchsia while online.
    bool fuchsia = false;
    for (int y = g.y + 4; y < g.y + 18 && !fuchsia; ++y)
        for (int x = g.x + 7; x < g.x + 42 && !fuchsia; ++x)
            fuchsia = erstes.pixelColor(x, y) == QColor(255, 0, 255);
    EXPECT_TRUE(fuchsia);

    const QString ziel = QString(KOSTRIX_QUELLEN) + "/docs/bilder/hauptfenster-e2e.png";
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    const QRect ausschnitt = QRect(g.x - 40, g.y - 60, 295 + 80, 132 + 100).intersected(erstes.rect());
    ASSERT_TRUE(erstes.copy(ausschnitt).save(ziel));
    std::printf("Bildschirmfoto: %s\n", qPrintable(ziel));

    // While online the logbook line carries the marker of a connection not yet ended.
    EXPECT_TRUE(IniWert(IniLesen(iniPfad), "LOGBUCH", "0001").contains("***  Abbruch!!  ***"));

    // Off again, then close the window through the window manager.
    Ausgabe("DISPLAY=" + anzeige + " xdotool mousemove --window " + id + " 24 11 click --repeat 2 --delay 60 1");
    // Offline once the connection's line is written in full.
    WartenBis([&] { return !zeile1().isEmpty() && !zeile1().contains("Abbruch"); }, kFrist, 100ms);
    Ausgabe("DISPLAY=" + anzeige + " xdotool windowactivate --sync " + id + " key alt+F4");
    EXPECT_TRUE(meter.AbwartenBis(10s));

    const QString ini = IniLesen(iniPfad);
    const QString zeile = IniWert(ini, "LOGBUCH", "0001");
    std::printf("Logbuchzeile: %s\n", qPrintable(zeile));
    ASSERT_EQ(zeile.size(), 88) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains("Abbruch"));
    const QRegularExpression form(
        R"(^\d\d.\d\d.\d{4} \d\d.\d\d.\d\d\|\d\d.\d\d.\d{4} \d\d.\d\d.\d\d\|\d\d:\d\d:\d\d\|\d{6}\|\d{4},\d\d\|\d\d:\d\d:\d\d\|\d{4},\d\d\|\d{4},\d\d$)");
    EXPECT_TRUE(form.match(zeile).hasMatch()) << zeile.toStdString();
    const QStringList dauer = zeile.mid(40, 8).split(':');
    const int sekunden = dauer.value(0).toInt() * 3600 + dauer.value(1).toInt() * 60 + dauer.value(2).toInt();
    EXPECT_GE(sekunden, 5);
    EXPECT_LE(sekunden, 15);
    EXPECT_EQ(zeile.mid(49, 6), "000001");  // one 90-second unit
    EXPECT_EQ(zeile.mid(56, 7), "0000,12");
    // Closing saved the options with the window's place.
    EXPECT_EQ(IniWert(ini, "PROGRAMM", "LogbuchIndex"), "1");
    EXPECT_FALSE(IniWert(ini, "PROGRAMM", "PositionX").isEmpty());

    meter.Beenden();
    openbox.Beenden();
    xvfb.Beenden();
}
