// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window sleeps through the ticks that would find nothing to do, in real time on
// the system clock: no tick while nothing changes, a click or an announcement from another
// thread taken up on the next tick, every second of a connection shown, nothing after the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <memory>
#include <thread>

#include "core/Formate.h"
#include "core/SystemUhr.h"
#include "core/Taktruhe.h"
#include "ui/Anzeige/Taktsparer.h"
#include "ui/Anzeige/TfrmAnzeige.h"
#include "tests/hilfen/Uhrsperre.h"

namespace {

struct Aus : Traegersonde {
    uint8_t ModemStatusLesen() override { return 0; }
};
struct Draussen : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
    bool AendertSichUnangekuendigt() const override { return false; }
};
struct Still : Signalgeber {
    void Piep() override {}
};

class Taktsparen : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Messzustand z;
    SystemUhr uhr;
    Aus traeger;
    Draussen frei;
    Still signal;
    std::unique_ptr<Sitzung> sitzung;
    std::unique_ptr<TfrmAnzeige> f;
    Taktsparer* sparer = nullptr;

    void SetUp() override {
        QFile ini(dir.filePath("TARIMET.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[PROGRAMM]\r\nPositionX=0\r\nPositionY=0\r\nManuellOnline=1\r\n");
        for (const char* tabelle : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"}) {
            ini.write(QString("[%1]\r\n").arg(tabelle).toLatin1());
            for (int h = 0; h < 24; ++h) ini.write(QString("%1=90\r\n").arg(h, 2, 10, QChar('0')).toLatin1());
        }
        ini.close();
        z.trenner = Trenner{".", ":"};
        sitzung = std::make_unique<Sitzung>(z, uhr, traeger, frei, signal, Hintergrundspeicher::Gangart::Nebenher);
        AnzeigeTeile teile{z, *sitzung, nullptr, dir.path().toStdString() + "/", [] { return QRect(0, 0, 640, 480); },
                           [](QMessageBox::Icon, const QString&) {}};
        teile.taktSparen = true;
        teile.leitung = &traeger;
        f = std::make_unique<TfrmAnzeige>(teile);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        sparer = dynamic_cast<Taktsparer*>(f->findChild<QObject*>("Taktsparer"));
        ASSERT_NE(sparer, nullptr);
    }

    // Runs the message loop until `bedingung` holds; the milliseconds it took, or -1.
    template <class Bedingung>
    int64_t Bis(Bedingung bedingung, int hoechstens = 3000) {
        QElapsedTimer t;
        t.start();
        while (!bedingung()) {
            if (t.elapsed() > hoechstens) return -1;
            QTest::qWait(5);
        }
        return t.elapsed();
    }
};

TEST_F(Taktsparen, WenigeTakteUndJedeSekundeDerVerbindung) {
    // Offline in the value view nothing changes by itself: no tick at all instead of five a second.
    QTest::qWait(300);  // real time: the timer settles into its sleep
    const uint64_t vorher = sparer->Takte();
    QTest::qWait(2500);  // real time: the span whose ticks are counted
    EXPECT_EQ(sparer->Takte() - vorher, 0u);
    EXPECT_TRUE(sparer->Schlaeft());

    // The user's double click on "Online" wakes it: the connection begins on the next tick.
    auto* online = f->findChild<QLabel*>("LabelOnline");
    ASSERT_NE(online, nullptr);
    QTest::mouseDClick(online, Qt::LeftButton);
    const int64_t bisOnline = Bis([&] { return z.IstOnline; });
    ASSERT_GE(bisOnline, 0);
    EXPECT_LE(bisOnline, 2 * kTaktIntervallMs + 100);

    // Online, every second of the clock is shown, with about one tick per second.
    const uint64_t takteOnline = sparer->Takte();
    auto* gesamt = f->findChild<QLabel*>("AnzeigeGesamt");
    ASSERT_NE(gesamt, nullptr);
    for (int sekunde = 1; sekunde <= 3; ++sekunde) {
        const int64_t dauer = Bis([&] { return z.Aktuell.Zeit >= sekunde; }, 2000);
        ASSERT_GE(dauer, 0) << "second " << sekunde;
        EXPECT_EQ(gesamt->text(), QString::fromStdString(ZeitText(z.Aktuell.EinheitRest)));
    }
    EXPECT_LE(sparer->Takte() - takteOnline, 9u);  // 15 at five a second
    EXPECT_GT(sparer->Uebersprungen(), 0u);

    // The end: no tick after it.
    f->close();
    const uint64_t amEnde = sparer->Takte();
    QTest::qWait(1500);  // real time: a span in which no tick may come
    EXPECT_EQ(sparer->Takte(), amEnde);
}

// An announcement from another thread (the line's or the window manager's) wakes it as well.
TEST_F(Taktsparen, AnkuendigungAusEinemAnderenFaden) {
    ASSERT_GE(Bis([&] { return sparer->Schlaeft(); }), 0);
    QTest::qWait(100);  // real time: well into the sleep, so that only the wake-up ends it
    const uint64_t vorher = sparer->Takte();
    std::thread([this] { sparer->Wecken(); }).join();
    const int64_t dauer = Bis([&] { return sparer->Takte() > vorher; });
    ASSERT_GE(dauer, 0);
    EXPECT_LE(dauer, kTaktIntervallMs + 100);
}

// A setting of the wall clock while it sleeps is taken up on the next tick, so that the date and
// clock views and the kind of day follow the new time at once.
TEST_F(Taktsparen, StellenDerUhrWecktIhn) {
    if (geteuid() != 0) GTEST_SKIP() << "nur als root: die Uhr zu stellen braucht CAP_SYS_TIME";
    // Five times, so that a timer that merely woke by itself at about that moment cannot pass.
    for (int mal = 0; mal < 5; ++mal) {
        ASSERT_GE(Bis([&] { return sparer->Schlaeft(); }), 0);
        QTest::qWait(100);
        const uint64_t vorher = sparer->Takte();
        timespec jetzt{};
        ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &jetzt), 0);
        if (::clock_settime(CLOCK_REALTIME, &jetzt) != 0) GTEST_SKIP() << "die Uhr darf hier nicht gestellt werden";
        const int64_t dauer = Bis([&] { return sparer->Takte() > vorher; });
        ASSERT_GE(dauer, 0);
        EXPECT_LE(dauer, 2 * kTaktIntervallMs + 100);  // asleep it would wait for ever
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");  // no message of the tests reaches a desktop
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const Uhrsperre sperre;  // these count ticks, and one sets the clock
    return RUN_ALL_TESTS();
}
