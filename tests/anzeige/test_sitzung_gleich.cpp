// SPDX-License-Identifier: GPL-3.0-or-later
// One scenario, run once by kostrix-sim and once through the main window as the user and its
// timer drive it: the same session underneath leaves the same files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <sstream>

#include "tests/sim/Einstellungen.h"
#include "tests/sim/SimHilfen.h"
#include "tools/kostrix-sim/SimUhr.h"
#include "tools/kostrix-sim/Simulation.h"
#include "tools/kostrix-sim/Szenario.h"
#include "ui/Anzeige/TfrmAnzeige.h"

using namespace simtest;

namespace {

// Gives two directories the same starting files, lets the Sim helper work on one and a real
// TfrmAnzeige on the other, and compares the files and end values they leave. Fensterlauf plays
// user and timer: Laufen builds session and window and moves a SimUhr on in fixed ticks, while
// Anwenden turns a scenario line into a changed probe, a click or the closing of the window. The
// probes here are plain switches set by the scenario, and the beeper counts its calls. State,
// clock and probes must exist before the session, and the session before the window.
struct Traeger : Traegersonde {
    bool online = false;
    uint8_t ModemStatusLesen() override { return online ? 0x80 : 0x00; }
};
struct Frei : FreibereichSonde {
    bool frei = false;
    bool ImFreienBereich() override { return frei; }
};
struct Piepser : Signalgeber {
    int piepe = 0;
    void Piep() override { ++piepe; }
};

// The labels show their state by text colour, so this colour tells which state the user sees at
// the moment.
QColor Farbe(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// The main window on the files of `dir`, driven along the scenario: a tick of its timer every
// 195 ms of the scenario's clock, and each event as the user's action on the window.
struct Fensterlauf {
    // Declaration order matters: members are destroyed in reverse, so the window goes before the
    // session, and the session before the state, clock and probes it was built from.
    Messzustand z;
    SimUhr uhr;
    Traeger traeger;
    Frei frei;
    Piepser signal;
    std::unique_ptr<Sitzung> sitzung;
    std::unique_ptr<TfrmAnzeige> f;

    template <class T = QWidget>
    T* K(const char* name) const {
        // A name that is not found throws with that name, so the test fails readably instead of
        // using a null pointer.
        T* w = f->findChild<T*>(name);
        if (!w) throw std::runtime_error(name);
        return w;
    }

    void Doppelklick(const char* name) { QTest::mouseDClick(K(name), Qt::LeftButton); }

    void Anwenden(const SzenarioZeile& zeile) {
        // The event acts at its own time, not at that of the next tick. The one at 09:59:00 lies
        // 60000 ms after the start and is applied before tick 308, which stands at 60060 ms.
        uhr.Stellen(zeile.utcMs);
        switch (zeile.ereignis) {
            case Ereignis::Online:
            case Ereignis::Offline: {
                const bool online = zeile.ereignis == Ereignis::Online;
                // The probe changes with and without the manual switch. The double click is added
                // only under the manual switch, and is left out where the label already shows the
                // wanted state, since a click carries no target state of its own.
                traeger.online = online;
                const bool zeigtOnline = Farbe(K("LabelOnline")) == QColor(255, 0, 255);
                if (z.ManuellOnline && zeigtOnline != online) Doppelklick("LabelOnline");
                break;
            }
            case Ereignis::Frei:
            case Ereignis::NichtFrei: {
                const bool imFreien = zeile.ereignis == Ereignis::Frei;
                frei.frei = imFreien;
                const bool zeigtFrei = Farbe(K("LabelFrei")) == QColor(0, 255, 0);
                // While offline the label's colour does not count: the events at 09:59:00 and
                // 09:59:30 come before the first "online", so under the manual switch each leads
                // to a double click as long as IstOnline is false.
                if (z.ManuellFrei && (!z.IstOnline || zeigtFrei != imFreien)) Doppelklick("LabelFrei");
                break;
            }
            case Ereignis::Sondertarif:
                Doppelklick("LabelSondertarif");
                break;
            case Ereignis::Signal:
                // Two images share the signal's place in the scenario, and the click goes to the
                // one the user can see.
                Doppelklick(K("ImageSignalJa")->isVisible() ? "ImageSignalJa" : "ImageSignalNein");
                break;
            case Ereignis::Logbuch:
                QTest::mouseClick(K("LabelLog"), Qt::LeftButton);
                break;
            case Ereignis::Ende:
                f->close();
                break;
            default:
                break;
        }
    }

    void Laufen(const std::filesystem::path& dir, const Szenario& szenario) {
        // The same separators as "--trenner .:" in the simulator's call, so that both runs work
        // with equal settings.
        z.trenner = Trenner{".", ":"};
        // The clock is set before session and window are built, so that nothing they read from it
        // lies outside the scenario.
        uhr.Stellen(szenario.front().utcMs);
        sitzung = std::make_unique<Sitzung>(z, uhr, traeger, frei, signal);
        f = std::make_unique<TfrmAnzeige>(AnzeigeTeile{z, *sitzung, nullptr, dir.string() + "/",
                                                       [] { return QRect(0, 0, 2000, 2000); },
                                                       [](QMessageBox::Icon, const QString&) {}});
        // The real timer is stopped because waiting for the window runs the event loop; ticks of
        // real time would otherwise mix with those of the loop below.
        K<QTimer>("SekundenTimer")->stop();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));

        const int64_t start = szenario.front().utcMs;
        // Rounded up, so that the last event still falls on or before a tick: 540000 ms from start
        // to end give (540000 + 194) / 195 = 2770 ticks, and tick 2770 stands at 540150 ms.
        const int64_t letzterTakt = (szenario.back().utcMs - start + kTaktMs - 1) / kTaktMs;
        size_t naechste = 1;
        for (int64_t k = 0; k <= letzterTakt && f->isVisible(); ++k) {
            const int64_t takt = start + k * kTaktMs;
            while (naechste < szenario.size() && szenario[naechste].utcMs <= takt) Anwenden(szenario[naechste++]);
            // An event applied just now may have closed the window, and a closed window gets no
            // further tick.
            if (!f->isVisible()) break;
            // Anwenden left the clock at the event's time; the tick needs its own.
            uhr.Stellen(takt);
            f->SekundenTimerTimer();
        }
    }
};

struct Fall {
    const char* name;
    Vorgaben vorgaben;
};

// GoogleTest finds this overload by the parameter's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class GleicheSitzung : public ::testing::TestWithParam<Fall> {};

TEST_P(GleicheSitzung, SimulatorUndFensterHinterlassenDieselbenDateien) {
    const Fall& fall = GetParam();
    const std::string text =
        "2026-01-14 09:58:00 start\n"
        "2026-01-14 09:59:00 frei\n"
        "2026-01-14 09:59:30 nichtfrei\n"
        "2026-01-14 10:00:00 online\n"
        "2026-01-14 10:01:00 frei\n"
        "2026-01-14 10:02:00 nichtfrei\n"
        "2026-01-14 10:02:10 signal\n"
        "2026-01-14 10:03:00 logbuch\n"
        "2026-01-14 10:03:30 logbuch\n"
        "2026-01-14 10:04:00 sondertarif\n"
        "2026-01-14 10:06:00 offline\n"
        "2026-01-14 10:06:10 online\n"
        "2026-01-14 10:06:11 offline\n"
        "2026-01-14 10:07:00 ende\n";
    // The scenario file has a directory of its own, so it does not lie among the files of either
    // run.
    TempVerzeichnis simDir, fensterDir, szenarien;
    for (const auto* d : {&simDir, &fensterDir}) {
        DateiSchreiben(*d / "TARIMET.INI", TarimetIni(fall.vorgaben));
        DateiSchreiben(*d / "TARIMET.LOG", TarimetLog());
    }
    DateiSchreiben(szenarien / "s.txt", text);

    const Lauf sim = Sim({"--dir", simDir.Pfad().string(), "--trenner", ".:", (szenarien / "s.txt").string()}, "UTC");
    ASSERT_EQ(sim.status, 0) << sim.fehler;

    std::istringstream ein(text);
    const Szenario szenario = SzenarioLesen(ein);
    Fensterlauf fenster;
    fenster.Laufen(fensterDir.Pfad(), szenario);
    ASSERT_FALSE(fenster.f->isVisible()) << "the scenario's end closes the window";

    const std::string ini = DateiLesen(simDir / "TARIMET.INI");
    // Two runs that did nothing would leave equal files too, so the INI must also differ from its
    // starting text.
    EXPECT_NE(ini, TarimetIni(fall.vorgaben)) << "the run changed the files";
    EXPECT_EQ(DateiLesen(fensterDir / "TARIMET.INI"), ini);
    EXPECT_EQ(DateiLesen(fensterDir / "TARIMET.LOG"), DateiLesen(simDir / "TARIMET.LOG"));

    const Ausgabe aus = AusgabeLesen(sim.aus);
    const Messzustand& z = fenster.z;
    EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), z.Aktuell.Einheiten);
    EXPECT_EQ(aus.werte.at("Gesamt.Gesamtkosten"), z.Gesamt.Gesamtkosten);
    EXPECT_EQ(aus.werte.at("LogbuchIndex"), z.LogbuchIndex);
    EXPECT_EQ(aus.werte.at("PrivatIndex"), z.PrivatIndex);
    // Without this, the comparison of the beeps below would also hold for zero on both sides.
    EXPECT_GT(fenster.signal.piepe, 0);
    EXPECT_EQ(std::count_if(aus.zeilen.begin(), aus.zeilen.end(), [](const std::string& s) { return s.starts_with("piep "); }),
              fenster.signal.piepe);
}

// In the first case the probes alone drive the states; in the second both manual switches are on
// and the double clicks come into play. The names become part of the test names, so they must stay
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Schalter, GleicheSitzung,
                         ::testing::Values(Fall{"Traeger", {}},
                                           Fall{"Handschalter", {.manuellOnline = true, .manuellFrei = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    // Set before any scenario time is read, to match the "UTC" handed to the simulator.
    setenv("TZ", "UTC", 1);
    tzset();
    // QApplication reads the platform when it is built, so it must be set before. A value given by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
