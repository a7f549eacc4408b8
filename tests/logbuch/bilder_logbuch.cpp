// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of both logbook windows on an X server of their own (Xvfb with openbox), at the
// normal size and maximised, and the first page of a printout. Run with --ziel=<folder> to
// write them there (docs/bilder); the test run writes them into the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/logbuch/Umgebung.h"
#include "tests/hilfen/Fensterverwalter.h"
#include "tests/hilfen/Xvfb.h"

extern char** environ;

namespace {

QString gZiel;

pid_t Starten(const std::vector<std::string>& befehl) {
    std::vector<char*> argv;
    for (const auto& a : befehl) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// An X server on a free display number, with openbox as its window manager.
struct XServer {
    pid_t xvfb = -1, wm = -1;
    int nummer = -1;

    bool Starten() {
        std::string anzeige;
        xvfb = XvfbStarten(anzeige);
        if (xvfb <= 0) return false;
        nummer = std::stoi(anzeige.substr(1));
        setenv("DISPLAY", anzeige.c_str(), 1);
        wm = ::Starten({"openbox", "--sm-disable"});
        return FensterverwalterAbwarten(anzeige);
    }
    ~XServer() {
        ProzessBeenden(wm);
        XvfbBeenden(xvfb);
    }
};

bool Bunt(const QImage& bild);

// The window as it stands on the screen, with its frame.
QImage Aufnahme(QWidget& fenster) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster, kFristMs)) << "the window is not on the screen";
    // Until the window manager has put its frame round the window. The frame is asked of the
    // window itself: the widget may keep the frame's size from before the manager had sized it.
    const auto rahmen = [&] { return fenster.windowHandle()->frameGeometry(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return rahmen() != fenster.geometry() && rahmen().contains(fenster.geometry()); },
                                kFristMs))
        << "the window manager put no frame round the window";
    // The server may not hand out the picture at once after a change of the window's state, and
    // the window and its frame are drawn a little after they are mapped.
    QImage bild;
    (void)QTest::qWaitFor(
        [&] {
            const QRect r = rahmen();
            bild = fenster.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
            return bild.size() == r.size() && Bunt(bild);
        },
        kFristMs);
    return bild;
}

bool Bunt(const QImage& bild) {
    const QRgb erste = bild.pixel(0, 0);
    int anders = 0;
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3) anders += bild.pixel(x, y) != erste;
    return anders > 1000;
}

// The window maximised by the window manager, then restored to its normal size.
void MaximiertAufnehmen(QWidget& fenster, const QString& datei) {
    const QSize normal = fenster.size();
    fenster.showMaximized();
    (void)QTest::qWaitFor([&] { return fenster.width() > normal.width(); }, kFristMs);
    EXPECT_GT(fenster.width(), normal.width());
    const QImage bild = Aufnahme(fenster);
    EXPECT_TRUE(Bunt(bild));
    EXPECT_TRUE(bild.save(datei));
    fenster.showNormal();
    (void)QTest::qWaitFor([&] { return fenster.size() == normal; }, kFristMs);
    EXPECT_EQ(fenster.size(), normal);
}

}  // namespace

TEST(LogbuchBilder, FensterUndDruckseite) {
    XServer x;
    ASSERT_TRUE(x.Starten()) << "Xvfb with openbox did not come up";
    qputenv("QT_QPA_PLATFORM", "xcb");
    int argc = 1;
    char name[] = "bilder_logbuch";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ASSERT_TRUE(QDir().mkpath(gZiel));

    Umgebung u;
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.Verbindung(312, Zaehler(312, 3, 36, 318, 0));
    u.Verbindung(2405, Zaehler(2405, 17, 204, 2406, 1));
    u.Verbindung(95, Zaehler(95, 1, 12, 96, 16), false);
    u.z.Gesamt = Zaehler(3858, 29, 348, 3870, 1007);

    {
        TfrmLogbuch f(u.z, *u.speicher, nullptr);
        f.show();
        const QImage bild = Aufnahme(f);
        EXPECT_GE(bild.width(), 632);
        EXPECT_GE(bild.height(), 445);
        EXPECT_TRUE(Bunt(bild));
        EXPECT_TRUE(bild.save(gZiel + "/logbuch.png"));
        MaximiertAufnehmen(f, gZiel + "/logbuch-maximiert.png");

        // The first page of the printout of this table.
        const QString pdf = u.ordner.filePath("druck.pdf");
        f.druck.druckerNamen = [] { return QStringList(); };
        f.druck.pdfAnbieten = [](QWidget*) { return true; };
        f.druck.pdfDateiWaehlen = [&](QWidget*) { return pdf; };
        QStringList fehler;
        f.druck.fehlerZeigen = [&](QWidget*, const QString& t) { fehler << t; };
        f.BitBtnDruckenClick();
        ASSERT_TRUE(fehler.isEmpty());
        const QString stamm = u.ordner.filePath("seite");
        QProcess p;
        p.start("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, stamm});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0);
        const QImage seite(stamm + ".png");
        ASSERT_FALSE(seite.isNull());
        EXPECT_GT(seite.width(), seite.height());
        EXPECT_TRUE(Bunt(seite));
        // Copied beside and renamed into place: a second run of the tests may write it meanwhile.
        const QString kopie = gZiel + "/druck-seite1.png." + QString::number(QCoreApplication::applicationPid());
        QFile::remove(kopie);
        EXPECT_TRUE(QFile::copy(stamm + ".png", kopie));
        EXPECT_EQ(std::rename(kopie.toLocal8Bit().constData(), (gZiel + "/druck-seite1.png").toLocal8Bit().constData()), 0);
    }

    u.Katalog({"Familie", "Arbeit", "", "Chat", ""}, 1);
    u.PrivatEintrag(1, Zaehler(1002, 5, 60, 1008, 0));
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.PrivatEintrag(1, Zaehler(3600, 24, 288, 3600, 170));
    u.speicher->PrivatBemerkungenSpeichern({"Recherche", "Urlaub buchen", "Hausaufgaben"});
    {
        TfrmPrivat f(u.z, *u.speicher, *u.messwerk, nullptr, nullptr);
        f.show();
        const QImage bild = Aufnahme(f);
        EXPECT_GE(bild.width(), 632);
        EXPECT_TRUE(Bunt(bild));
        EXPECT_TRUE(bild.save(gZiel + "/privat.png"));
        MaximiertAufnehmen(f, gZiel + "/privat-maximiert.png");
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    gZiel = QString::fromUtf8(KOSTRIX_BILDER_ORDNER);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--ziel=", 0) == 0) gZiel = QString::fromStdString(a.substr(7));
    }
    return RUN_ALL_TESTS();
}
