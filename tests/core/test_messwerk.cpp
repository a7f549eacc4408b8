// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/hilfen/AnsichtZustand.h"
#include "tests/core/Attrappen.h"
#include "core/Messwerk.h"

namespace {

// Shorter than a second, so ticks cannot skip one, and no divisor of 1000, so they fall at
// shifting points within the second.
constexpr int kTaktMs = 195;

// Drives the engine the way its timer does: set the inputs, move the clock, call the timer
// handler, then look at z and the recorded storage calls. Verbinden, BisZeit and Trennen form the
// usual course of a test.
class MesswerkTest : public ::testing::Test {
protected:
    // signal and speicher hold references to this object. Looping tests therefore assign a fresh
    // Messzustand to it, which leaves those references bound.
    Messzustand z;
    TestUhr uhr;
    AnsichtZustand ansicht;
    TestTraeger traeger;
    TestFrei frei;
    TestSignal signal{z};
    TestSpeicher speicher{z};
    // The engine outlives such a reset of z, so the looping tests end each round with Trennen,
    // letting the engine itself see the connection end.
    Messwerk werk{z, uhr, ansicht, traeger, frei, signal, speicher};

    // Also called by hand after z was reset. It leaves the elapsed-time clock, the recorded calls,
    // the logbooks and the display flags as they are.
    void SetUp() override {
        z.trenner = {".", ":"};
        // The three tables hold different lengths, so EinheitDauer shows which one was used.
        z.TarifWerktags.fill(90);
        z.TarifFeiertag.fill(150);
        z.TarifSonder.fill(60);
        z.EinheitenKosten = 12;
        z.OnlineDauer = 6;
        z.OnlineKosten = 1;
        z.OnlineFreidauer = 7200;
        z.OnlineAbrechnung = 0;
        // A period whose free time is used up: base fee 990, 100 units so far.
        DateiGesamt(7200, 0);
        uhr.Stellen({1996, 12, 18}, {10, 0, 0});  // a Wednesday
    }

    // Fills the file side, not z.Gesamt; the values arrive there when the engine calls GesamtLesen
    // at connect. The total must equal 1200 + 990, as SummenPruefen compares it after the next
    // tick.
    void DateiGesamt(int32_t onlinezeit, int32_t zusatz) {
        TZaehler g{};
        g.Zeit = 9000;
        g.Einheiten = 100;
        g.Telefonkosten = 1200;
        g.Onlinezeit = onlinezeit;
        g.Onlinekosten = 990;
        g.Gesamtkosten = 2190;
        speicher.dateiGesamt = g;
        speicher.dateiZusatz = zusatz;
    }

    // A failed ASSERT leaves just this helper, not the calling test, so later checks still run
    // after a broken sum.
    void SummenPruefen() {
        ASSERT_EQ(z.Aktuell.Gesamtkosten, z.Aktuell.Telefonkosten + z.Aktuell.Onlinekosten);
        ASSERT_EQ(z.Gesamt.Gesamtkosten, z.Gesamt.Telefonkosten + z.Gesamt.Onlinekosten);
    }
    // Runs the handler without moving the clock, which lets a test place a tick at an exact
    // millisecond.
    void Tick() {
        werk.SekundenTimerTimer();
        SummenPruefen();
    }
    // The carrier comes up; the connect step runs at the clock's current moment.
    void Verbinden() {
        traeger.traeger = true;
        Tick();
    }
    void Takt() {
        uhr.Vor(kTaktMs);
        Tick();
    }
    // Ticks until Aktuell.Zeit reaches `sekunden`; each second must be seen.
    void BisZeit(int32_t sekunden) {
        // The bound of 100000 ticks is about 19500 seconds of connection; it ends the loop if the
        // counter stops moving.
        for (int n = 0; z.Aktuell.Zeit < sekunden; ++n) {
            ASSERT_LT(n, 100000) << "Zeit bleibt bei " << z.Aktuell.Zeit;
            const int32_t vorher = z.Aktuell.Zeit;
            Takt();
            ASSERT_LE(z.Aktuell.Zeit - vorher, 1);
        }
        // Also catches a target that had already been passed when the helper was called.
        ASSERT_EQ(z.Aktuell.Zeit, sekunden);
    }
    // The extra 195 ms do not change the second reached by BisZeit, because Zeit is rounded and
    // BisZeit stops just after the half second. For BisZeit(2) the eighth tick at 1560 ms gives 2,
    // and the disconnect at 1755 ms still gives 2.
    void Trennen() {
        traeger.traeger = false;
        Takt();
    }
};

TEST_F(MesswerkTest, ZehnUhrBeispiel) {
    // A copy, because every successful save overwrites dateiGesamt.
    const TZaehler vorher = speicher.dateiGesamt;
    Verbinden();
    EXPECT_TRUE(z.IstOnline);
    EXPECT_EQ(ansicht.labelOnline, Farbe::clFuchsia);
    // Both first units are charged at once: 12 for the telephone, and 1 for the online unit
    // because it takes the total to 7206, beyond the 7200 free seconds. The fields are time,
    // telephone countdown, units, telephone cost, online time, online countdown, online cost and
    // sum.
    EXPECT_EQ(z.Aktuell, (TZaehler{0, 90, 1, 12, 6, 6, 1, 13}));
    EXPECT_EQ(z.LogbuchIndex, 1);
    EXPECT_DOUBLE_EQ(z.Startzeit, KodiereDatumZeit({1996, 12, 18}, {10, 0, 0}));
    EXPECT_EQ(z.Endzeit, 0);
    // Loading has to come before saving, since the new units are added to the stored totals and
    // would otherwise replace them. The zero end time in this first save belongs to an entry still
    // running.
    ASSERT_EQ(speicher.aufrufe.size(), 2u);
    EXPECT_EQ(speicher.aufrufe[0].art, Art::GesamtLesen);
    EXPECT_EQ(speicher.aufrufe[1].art, Art::ZaehlerSpeichern);
    EXPECT_EQ(speicher.aufrufe[1].logbuchIndex, 1);
    EXPECT_EQ(speicher.aufrufe[1].endzeit, 0);
    EXPECT_EQ(speicher.Anzahl(Art::PrivatEintragSchreiben), 0);

    BisZeit(5);
    EXPECT_EQ(z.Aktuell.Onlinezeit, 6);
    BisZeit(6);
    EXPECT_EQ(z.Aktuell.Onlinezeit, 12);
    EXPECT_EQ(z.Aktuell.Onlinekosten, 2);
    BisZeit(89);
    EXPECT_EQ(z.Aktuell.Einheiten, 1);
    EXPECT_EQ(z.Aktuell.EinheitRest, 1);
    // Second 90 completes the fifteenth online unit and starts the second telephone unit together,
    // and neither may swallow the other. Online time is 6 + 15 * 6 = 96, online cost 1 + 15 = 16.
    BisZeit(90);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    EXPECT_EQ(z.Aktuell.Telefonkosten, 24);
    EXPECT_EQ(z.Aktuell.EinheitRest, 90);
    EXPECT_EQ(z.Aktuell.Onlinezeit, 96);
    EXPECT_EQ(z.Aktuell.Onlinekosten, 16);
    // Written at connect, at each of the 15 online units and at the second telephone unit.
    EXPECT_EQ(speicher.Anzahl(Art::ZaehlerSpeichern), 17);

    EXPECT_EQ(z.Gesamt.Zeit, vorher.Zeit + 90);
    EXPECT_EQ(z.Gesamt.Einheiten, vorher.Einheiten + 2);
    EXPECT_EQ(z.Gesamt.Telefonkosten, vorher.Telefonkosten + 24);
    EXPECT_EQ(z.Gesamt.Onlinezeit, vorher.Onlinezeit + 96);
    EXPECT_EQ(z.Gesamt.Onlinekosten, vorher.Onlinekosten + 16);

    Trennen();
    EXPECT_FALSE(z.IstOnline);
    EXPECT_EQ(ansicht.labelOnline, Farbe::clGray);
    EXPECT_EQ(ansicht.labelFrei, Farbe::clGray);
    EXPECT_GT(z.Endzeit, z.Startzeit);
    const Aufruf* letzter = speicher.Letzter(Art::ZaehlerSpeichern);
    ASSERT_NE(letzter, nullptr);
    EXPECT_EQ(letzter->endzeit, z.Endzeit);
    // The index did not move during the connection, so each save rewrote entry 1 and the last one
    // put the end time in.
    EXPECT_EQ(speicher.logbuch.at(1).first, z.Endzeit);
    EXPECT_EQ(speicher.logbuch.at(1).second.Einheiten, 2);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);  // the finished connection stays on display
    EXPECT_EQ(speicher.Anzahl(Art::AnnullierungSpeichern), 0);
}

// Costs of the finished connection stay in Aktuell for display, so the next connect has to clear
// them. With 0 seconds used, its first online unit takes the total to 6 and is free; just the
// telephone unit's 12 is added to the base fee: 990 + 12 = 1002.
TEST_F(MesswerkTest, NeueVerbindungBeginntOhneOnlinekostenSolangeFreizeitBleibt) {
    Verbinden();
    BisZeit(30);
    Trennen();
    EXPECT_GT(z.Aktuell.Onlinekosten, 0);
    // The logbook was cleared in the meantime: a fresh period with only the base fee.
    speicher.dateiGesamt = TZaehler{0, 0, 0, 0, 0, 0, 990, 990};
    uhr.Vor(60000);
    Verbinden();
    EXPECT_EQ(z.Aktuell.Onlinekosten, 0);
    EXPECT_EQ(z.Aktuell.Gesamtkosten, 12);
    EXPECT_EQ(z.Gesamt, (TZaehler{0, 0, 1, 12, 6, 0, 990, 1002}));
    EXPECT_EQ(z.LogbuchIndex, 2);
}

// A unit is free if the total including it is at most 7200. From 7188 the totals run 7194, 7200,
// 7206, so just the third costs; from 7182 the third lands exactly on 7200 and none costs.
TEST_F(MesswerkTest, GrenzeDerFreizeit) {
    // Units bring Gesamt.Onlinezeit to start + 6, + 12, + 18: charged only beyond 7200.
    for (const int32_t start : {7182, 7188, 7194, 7200}) {
        SCOPED_TRACE(start);
        z = Messzustand{};
        SetUp();
        DateiGesamt(start, 0);
        speicher.aufrufe.clear();
        Verbinden();
        int32_t erwartet = 0;
        for (int einheit = 0; einheit < 3; ++einheit) {
            // The first unit was already charged by Verbinden, so waiting begins with the second.
            if (einheit > 0) BisZeit(6 * einheit);
            const int32_t gesamt = start + 6 * (einheit + 1);
            ASSERT_EQ(z.Gesamt.Onlinezeit, gesamt);
            erwartet += gesamt > 7200 ? 1 : 0;
            EXPECT_EQ(z.Aktuell.Onlinekosten, erwartet) << "bei " << gesamt;
            EXPECT_EQ(z.Gesamt.Onlinekosten, 990 + erwartet);
        }
        Trennen();
    }
}

// The ten extra seconds cover two units: the first takes 6 and leaves 4, the second takes those 4
// and stops at zero instead of going negative. It is free as a whole although 2 of its seconds are
// uncovered; the third costs 1.
TEST_F(MesswerkTest, ZusatzFreidauerWirdAufgebrauchtUndPrivatEintragFolgtDenKosten) {
    DateiGesamt(7200, 10);
    z.PrivatIndex = 1;
    z.PrivatBeschreibung[1] = "Arbeit";
    Verbinden();
    EXPECT_EQ(z.ZusatzFreidauer, 4);
    EXPECT_EQ(z.Aktuell.Onlinekosten, 0);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Onlinekosten, 0);
    BisZeit(6);
    EXPECT_EQ(z.ZusatzFreidauer, 0);
    EXPECT_EQ(z.Aktuell.Onlinekosten, 0);
    // The last 4 seconds of extra free time made this unit free for the private entry too.
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Onlinekosten, 0);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Gesamtkosten, 12);
    BisZeit(12);
    EXPECT_EQ(z.ZusatzFreidauer, 0);
    EXPECT_EQ(z.Aktuell.Onlinekosten, 1);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Onlinekosten, 1);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Gesamtkosten, 13);
    EXPECT_EQ(speicher.Letzter(Art::ZaehlerSpeichern)->zusatzFreidauer, 0);
    // The private entry was opened at connect, so its counters run level with those of the whole
    // connection.
    BisZeit(60);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Onlinekosten, z.Aktuell.Onlinekosten);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Onlinezeit, z.Aktuell.Onlinezeit);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Zeit, 60);
}

TEST_F(MesswerkTest, WarnsignalZwanzigSekundenVorEinheitenende) {
    ansicht.wahlSignal = true;
    Verbinden();
    BisZeit(69);
    EXPECT_TRUE(signal.restBeimPiep.empty());
    // 90 - 70 leaves 20 seconds. The next unit starts at 90, so its signal is due at 90 + 70 =
    // 160.
    BisZeit(70);
    ASSERT_EQ(signal.restBeimPiep, std::vector<int32_t>{20});
    BisZeit(159);
    EXPECT_EQ(signal.restBeimPiep.size(), 1u);  // one per unit, though 20 lasts about five ticks
    BisZeit(160);
    EXPECT_EQ(signal.restBeimPiep, (std::vector<int32_t>{20, 20}));
}

// 200 seconds pass both moments, 70 and 160, at which the signal would have sounded.
TEST_F(MesswerkTest, KeinWarnsignalOhneHaken) {
    Verbinden();
    BisZeit(200);
    EXPECT_TRUE(signal.restBeimPiep.empty());
}

// A connection of one second is undone completely: connect raises the index to 8 and charges both
// first units, and the disconnect takes all of it back.
TEST_F(MesswerkTest, KurzeVerbindungWirdAnnulliert) {
    z.LogbuchIndex = 7;
    Verbinden();
    BisZeit(1);
    Trennen();
    EXPECT_EQ(z.Gesamt, speicher.dateiGesamt);
    // Fixed numbers as well, since state and file could agree on the same wrong totals.
    EXPECT_EQ(z.Gesamt.Zeit, 9000);
    EXPECT_EQ(z.Gesamt.Einheiten, 100);
    EXPECT_EQ(z.Gesamt.Telefonkosten, 1200);
    EXPECT_EQ(z.Gesamt.Onlinezeit, 7200);
    EXPECT_EQ(z.Gesamt.Onlinekosten, 990);
    EXPECT_EQ(z.Gesamt.Gesamtkosten, 2190);
    // OnlineRest is compared with itself, which leaves its value after an annulment open.
    EXPECT_EQ(z.Aktuell, (TZaehler{0, 90, 0, 0, 0, z.Aktuell.OnlineRest, 0, 0}));
    EXPECT_EQ(z.LogbuchIndex, 7);
    EXPECT_FALSE(z.IstOnline);
    // The entry is written once more with zero counters, then the lowered index is stored.
    const Aufruf* letzterZaehler = speicher.Letzter(Art::ZaehlerSpeichern);
    // The order matters because a save writes to the current index: lowered first, the zero
    // counters would overwrite entry 7, which belongs to the connection before.
    EXPECT_EQ(letzterZaehler->logbuchIndex, 8);
    EXPECT_EQ(letzterZaehler->aktuell.Gesamtkosten, 0);
    EXPECT_EQ(speicher.logbuch.at(8).second.Einheiten, 0);
    ASSERT_EQ(speicher.aufrufe.back().art, Art::AnnullierungSpeichern);
    EXPECT_EQ(speicher.aufrufe.back().logbuchIndex, 7);
}

// The shortest length kept: one second is annulled, two are not.
TEST_F(MesswerkTest, ZweiSekundenWerdenNichtAnnulliert) {
    Verbinden();
    BisZeit(2);
    Trennen();
    EXPECT_EQ(z.LogbuchIndex, 1);
    EXPECT_EQ(z.Aktuell.Zeit, 2);
    EXPECT_EQ(z.Aktuell.Einheiten, 1);
    EXPECT_EQ(z.Gesamt.Einheiten, 101);
    EXPECT_EQ(z.Gesamt.Zeit, 9002);
    EXPECT_EQ(speicher.Anzahl(Art::AnnullierungSpeichern), 0);
}

// One starting position for the annulment test. onlinezeit and zusatz are the stored totals before
// connecting, einheitDauer and onlineDauer the unit lengths in seconds.
struct AnnullierFall {
    const char* name;
    int32_t onlinezeit, zusatz;
    int16_t einheitDauer;
    int32_t onlineDauer;
    int32_t sekunden;        // connection time when the carrier drops
    int32_t einheitenDavor;  // telephone units charged by then
};

// The refund has to follow what was really charged. From 7196 the first online unit reaches 7202
// and costs 1, which must come back; from 7194 it reaches exactly 7200, cost nothing, and a refund
// would push the total below 990. With one-second units, two telephone units are due back.
TEST_F(MesswerkTest, AnnullierungGibtGenauZurueckWasBerechnetWurde) {
    const AnnullierFall faelle[] = {
        {"ZusatzTeilweiseVerbraucht", 7198, 4, 90, 6, 1, 1},
        {"KostenAnDerFreizeitgrenze", 7196, 0, 90, 6, 1, 1},
        {"ZusatzReichlich", 7200, 10, 90, 6, 1, 1},
        {"EinheitBringtGenauAufFreizeit", 7194, 0, 90, 6, 1, 1},
        {"FreizeitUebrig", 3000, 0, 90, 6, 1, 1},
        {"SofortGetrennt", 7200, 0, 90, 6, 0, 1},
        {"EinSekundenEinheiten", 7200, 0, 1, 1, 1, 2},
        {"EinSekundenEinheitenMitZusatz", 7199, 1, 1, 1, 1, 2},
    };
    for (const AnnullierFall& f : faelle) {
        SCOPED_TRACE(f.name);
        z = Messzustand{};
        SetUp();
        z.TarifWerktags.fill(f.einheitDauer);
        z.OnlineDauer = f.onlineDauer;
        DateiGesamt(f.onlinezeit, f.zusatz);
        const TZaehler vorher = speicher.dateiGesamt;
        Verbinden();
        // With 0 the carrier drops on the tick after the connect, 195 ms in, while Zeit is still
        // 0.
        if (f.sekunden > 0) BisZeit(f.sekunden);
        ASSERT_EQ(z.Aktuell.Einheiten, f.einheitenDavor);
        Trennen();
        EXPECT_EQ(z.Gesamt, vorher);
        EXPECT_EQ(z.ZusatzFreidauer, f.zusatz);
        // AnnullierungSpeichern in TestSpeicher stores no totals, so the file can match only if
        // ZaehlerSpeichern ran after the totals were taken back.
        EXPECT_EQ(speicher.dateiGesamt, vorher);
        EXPECT_EQ(speicher.dateiZusatz, f.zusatz);
        EXPECT_EQ(z.Aktuell.Zeit, 0);
        EXPECT_EQ(z.Aktuell.Gesamtkosten, 0);
        EXPECT_EQ(z.LogbuchIndex, 0);
    }
}

// Inside the free area the online countdown is frozen, not restarted, while connection time and
// telephone units run on. At 58 seconds 2 remain of the online unit ending at 60; those 2 must
// still be there a minute later.
TEST_F(MesswerkTest, FreierBereichHaeltNurOnlineEinheitenAn) {
    Verbinden();
    BisZeit(58);
    const TZaehler davor = z.Aktuell;
    const TZaehler gesamtDavor = z.Gesamt;
    ASSERT_EQ(davor.OnlineRest, 2);
    frei.frei = true;
    const int aktualisierungen = ansicht.aktualisierungen;
    BisZeit(118);  // 60 seconds inside the free area
    // 60 seconds hold about 307 ticks, so at least 300 refreshes means practically one per tick.
    EXPECT_GE(ansicht.aktualisierungen - aktualisierungen, 60 * 5);  // the display goes on
    EXPECT_TRUE(z.ImFreienBereich);
    EXPECT_EQ(z.Aktuell.OnlineRest, davor.OnlineRest);
    EXPECT_EQ(z.Aktuell.Onlinezeit, davor.Onlinezeit);
    EXPECT_EQ(z.Aktuell.Onlinekosten, davor.Onlinekosten);
    EXPECT_EQ(z.Gesamt.Onlinezeit, gesamtDavor.Onlinezeit);
    EXPECT_EQ(z.Gesamt.Onlinekosten, gesamtDavor.Onlinekosten);
    EXPECT_EQ(z.Gesamt.Zeit, gesamtDavor.Zeit + 60);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);  // the unit at 90 s was charged inside the free area
    EXPECT_EQ(z.Aktuell.Telefonkosten, 24);

    // Outside again: the online unit that was running goes on where it stopped.
    frei.frei = false;
    BisZeit(119);
    EXPECT_FALSE(z.ImFreienBereich);
    EXPECT_EQ(z.Aktuell.OnlineRest, 1);
    EXPECT_EQ(z.Aktuell.Onlinezeit, davor.Onlinezeit);
    // The 2 seconds left over end here: the next unit is charged and the countdown starts again at
    // 6.
    BisZeit(120);
    EXPECT_EQ(z.Aktuell.Onlinezeit, davor.Onlinezeit + 6);
    EXPECT_EQ(z.Aktuell.OnlineRest, 6);
}

// With ManuellFrei the flag belongs to the user: the probe would answer yes here, but is not
// asked. The disconnect clears the flag even so.
TEST_F(MesswerkTest, ManuellerFreierBereichFragtKeineSonde) {
    z.ManuellFrei = true;
    frei.frei = true;
    Verbinden();
    BisZeit(10);
    EXPECT_EQ(frei.fragen, 0);
    EXPECT_FALSE(z.ImFreienBereich);
    z.ImFreienBereich = true;  // the user's switch
    const int32_t onlinezeit = z.Aktuell.Onlinezeit;
    BisZeit(30);
    EXPECT_TRUE(z.ImFreienBereich);
    EXPECT_EQ(z.Aktuell.Onlinezeit, onlinezeit);
    Trennen();
    EXPECT_FALSE(z.ImFreienBereich);
}

TEST_F(MesswerkTest, AnzeigeRefreshNachEinstellung) {
    // Setting and divisor: 0 refreshes at every tick, 1 and 2 while the connection second is a
    // multiple of 5 or 10, other values not at all.
    const std::pair<int16_t, int> faelle[] = {{0, 1}, {1, 5}, {2, 10}, {3, 0}, {-1, 0}};
    for (const auto& [refresh, teiler] : faelle) {
        SCOPED_TRACE(refresh);
        z = Messzustand{};
        SetUp();
        z.AnzeigeRefresh = refresh;
        Verbinden();
        for (int n = 0; n < 200; ++n) {
            const int vorher = ansicht.aktualisierungen;
            Takt();
            // The test is on the second, not on a tick count, so all five or so ticks within
            // second 5 refresh. Checking teiler first avoids a division by zero.
            const bool erwartet = teiler > 0 && z.Aktuell.Zeit % teiler == 0;
            ASSERT_EQ(ansicht.aktualisierungen - vorher, erwartet ? 1 : 0) << "Zeit " << z.Aktuell.Zeit;
        }
        Trennen();
    }
}

// The setting 2 would refresh at multiples of ten only, and second 3 is none, so the refresh seen
// there comes from the display mode. Under mode 1 an offline tick refreshes nothing.
TEST_F(MesswerkTest, DatumsUndUhrzeitansichtLaufenImmer) {
    z.AnzeigeRefresh = 2;
    for (const int16_t modus : {88, 99}) {
        z.AnzeigeModus = modus;
        int vorher = ansicht.aktualisierungen;
        Takt();  // offline
        EXPECT_EQ(ansicht.aktualisierungen - vorher, 1);
        Verbinden();
        BisZeit(z.Aktuell.Zeit + 3);
        vorher = ansicht.aktualisierungen;
        Takt();
        EXPECT_EQ(ansicht.aktualisierungen - vorher, 1);
        Trennen();
    }
    z.AnzeigeModus = 1;
    const int vorher = ansicht.aktualisierungen;
    Takt();
    EXPECT_EQ(ansicht.aktualisierungen, vorher);
}

// The label's colour is an input here: fuchsia connects, grey disconnects, and the carrier line is
// not even read. Verbinden and Trennen would not do, as they work through the carrier.
TEST_F(MesswerkTest, ManuellOnlineFolgtDemLabel) {
    z.ManuellOnline = true;
    traeger.traeger = true;
    for (int n = 0; n < 10; ++n) Takt();
    EXPECT_FALSE(z.IstOnline);
    EXPECT_EQ(traeger.lesungen, 0);
    ansicht.labelOnline = Farbe::clFuchsia;
    Takt();
    EXPECT_TRUE(z.IstOnline);
    BisZeit(5);
    EXPECT_EQ(traeger.lesungen, 0);
    ansicht.labelOnline = Farbe::clGray;
    Takt();
    EXPECT_FALSE(z.IstOnline);
    EXPECT_EQ(z.LogbuchIndex, 1);
}

TEST_F(MesswerkTest, NurDasTraegerbitZaehlt) {
    // Every bit but 0x80 is set, and still no connection may start.
    traeger.andereBits = 0x7F;
    for (int n = 0; n < 5; ++n) Takt();
    EXPECT_FALSE(z.IstOnline);
    traeger.andereBits = 0x00;
    Verbinden();
    EXPECT_TRUE(z.IstOnline);
}

// A new tariff hour changes EinheitDauer at once, but the running unit keeps the length it began
// with. The unit from 17:59:00 ends after 90 seconds; the next one takes 150 and ends at 240.
TEST_F(MesswerkTest, TarifwechselMittenInDerEinheit) {
    z.TarifWerktags[17] = 90;
    z.TarifWerktags[18] = 150;
    uhr.Stellen({1996, 12, 18}, {17, 59, 0});
    Verbinden();
    BisZeit(59);
    EXPECT_EQ(z.EinheitDauer, 90);
    // Second 61 rather than 60, because Zeit rounds up from the half second and could show 60
    // while the clock still reads 17:59.
    BisZeit(61);  // 18:00:01
    EXPECT_EQ(z.EinheitDauer, 150);
    EXPECT_EQ(z.Aktuell.EinheitRest, 29);
    BisZeit(89);
    EXPECT_EQ(z.Aktuell.Einheiten, 1);
    BisZeit(90);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    EXPECT_EQ(z.Aktuell.EinheitRest, 150);
    BisZeit(239);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    BisZeit(240);
    EXPECT_EQ(z.Aktuell.Einheiten, 3);
}

// The day type changes during a connection: Friday's unit ends at 60 under the weekday length, and
// the next runs 240 seconds to 300. The day labels are numbered from Sunday as 1, so Friday is 6
// and Saturday 7.
TEST_F(MesswerkTest, Mitternacht) {
    z.TarifWerktags.fill(60);
    z.TarifFeiertag.fill(240);
    uhr.Stellen({1996, 12, 20}, {23, 59, 30});  // Friday, then Saturday
    Verbinden();
    EXPECT_EQ(ansicht.tage[6], Farbe::clYellow);
    BisZeit(29);
    EXPECT_EQ(z.Tagesart, 1);
    BisZeit(31);
    EXPECT_EQ(z.Tagesart, 2);
    EXPECT_EQ(z.EinheitDauer, 240);
    EXPECT_EQ(ansicht.tage[6], Farbe::clGray);
    EXPECT_EQ(ansicht.tage[7], Farbe::clLime);
    EXPECT_EQ(z.Aktuell.EinheitRest, 29);  // the unit begun on Friday keeps its 60 seconds
    BisZeit(59);
    EXPECT_EQ(z.Aktuell.Einheiten, 1);
    BisZeit(60);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    EXPECT_EQ(z.Aktuell.EinheitRest, 240);
    BisZeit(299);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    BisZeit(300);
    EXPECT_EQ(z.Aktuell.Einheiten, 3);
    EXPECT_EQ(z.Gesamt.Zeit, 9000 + 300);
}

// The local clock jumps after one minute; the connection runs two minutes all the same.
TEST_F(MesswerkTest, UhrumstellungAendertDieVerbindungszeitNicht) {
    struct Fall {
        const char* name;
        Datum datum;
        Uhrzeit beginn;
        int64_t sprungMs;
    };
    const Fall faelle[] = {
        {"Sommerzeit", {1997, 3, 30}, {1, 59, 0}, 3600000},   // 01:59 -> 03:01
        {"Winterzeit", {1997, 10, 26}, {2, 59, 0}, -3600000},  // 02:59 -> 02:01
        {"VonHandEinenTagVor", {1997, 5, 14}, {12, 0, 0}, 86400000},
        {"VonHandZurueck", {1997, 5, 14}, {12, 0, 0}, -7200000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        z = Messzustand{};
        SetUp();
        // Equal lengths for both day types, so a jump into another hour or day cannot move the
        // unit boundaries.
        z.TarifWerktags.fill(60);
        z.TarifFeiertag.fill(60);
        uhr.Stellen(f.datum, f.beginn);
        Verbinden();
        BisZeit(59);
        while (z.Aktuell.Zeit < 60) Takt();
        // Moves local time only; the elapsed-time clock, from which the connection time must come,
        // is untouched.
        uhr.LokalVerstellen(f.sprungMs);
        BisZeit(120);
        Trennen();
        EXPECT_EQ(z.Aktuell.Zeit, 120);
        EXPECT_EQ(z.Aktuell.Einheiten, 3);  // at 0, 60 and 120 seconds
        EXPECT_EQ(z.Gesamt.Zeit, 9000 + 120);
        // One unit at connect and twenty more at seconds 6 to 120.
        EXPECT_EQ(z.Aktuell.Onlinezeit, 21 * 6);
        // Start and end are local times, so the jump does show between them: 120 + 3600 seconds in
        // spring, and in autumn 120 - 3600, an end before the start. The tolerance covers the
        // disconnect falling a fraction before the full second.
        EXPECT_NEAR((z.Endzeit - z.Startzeit) * 86400.0, 120.0 + f.sprungMs / 1000.0, 1.0);
    }
}

// Exact halves go to the even second: 500 ms gives 0 and 2500 ms gives 2, while 1500 gives 2 and
// 3500 gives 4. Ordinary rounding up would fail at 500 and 2500.
TEST_F(MesswerkTest, VerbindungszeitRundetHalbeZurGeradenSekunde) {
    const std::pair<int64_t, int32_t> faelle[] = {
        {499, 0}, {500, 0}, {501, 1}, {1499, 1}, {1500, 2}, {2500, 2}, {2501, 3}, {3500, 4}, {4499, 4},
    };
    z.TarifWerktags.fill(900);
    Verbinden();
    const int64_t start = uhr.monotonMs;
    for (const auto& [ms, sekunden] : faelle) {
        // Moves to an exact distance from the connect, whatever the case before; the cases must
        // stay in ascending order or the clock would run backwards.
        uhr.Vor(start + ms - uhr.monotonMs);
        Tick();
        EXPECT_EQ(z.Aktuell.Zeit, sekunden) << ms << " ms";
    }
}

// A countdown of length 0 is used up at once, and must not charge a unit at every tick. Connect
// still charges the first units; that online unit adds 0 seconds but costs 1, the stored 7300
// being over the limit.
TEST_F(MesswerkTest, EinheitenlaengeNullBerechnetNurDieErsteEinheit) {
    z.TarifWerktags.fill(0);
    z.OnlineDauer = 0;
    DateiGesamt(7300, 0);
    Verbinden();
    EXPECT_EQ(z.Aktuell.Einheiten, 1);
    EXPECT_EQ(z.Aktuell.Onlinekosten, 1);  // the first online unit is charged at connect
    BisZeit(100);
    EXPECT_EQ(z.Aktuell.Einheiten, 1);
    EXPECT_EQ(z.Aktuell.Onlinezeit, 0);
    EXPECT_EQ(z.Aktuell.Onlinekosten, 1);
    EXPECT_EQ(z.Aktuell.EinheitRest, 0);
    EXPECT_EQ(speicher.Anzahl(Art::ZaehlerSpeichern), 1);

    // Valid lengths come into force: the countdowns go on from there, one unit at a time.
    z.TarifWerktags.fill(90);
    z.OnlineDauer = 6;
    // Both countdowns stand at 0, so the first tick with valid lengths charges one unit of each
    // kind.
    Takt();
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    EXPECT_EQ(z.Aktuell.Onlinezeit, 6);
    const int32_t beginn = z.Aktuell.Zeit;
    for (int n = 0; n < 10; ++n) Takt();
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    BisZeit(beginn + 89);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    BisZeit(beginn + 90);
    EXPECT_EQ(z.Aktuell.Einheiten, 3);
    // One unit at the change of lengths and fifteen in the 90 seconds after it.
    EXPECT_EQ(z.Aktuell.Onlinezeit, 6 * 16);
}

// Connect charges its units despite the negative lengths; after that neither countdown may trigger
// a charge or a save.
TEST_F(MesswerkTest, NegativeEinheitenlaengeBerechnetNichtsWeiter) {
    z.TarifWerktags.fill(-30);
    z.OnlineDauer = -6;
    Verbinden();
    const TZaehler nachVerbinden = z.Aktuell;
    BisZeit(50);
    EXPECT_EQ(z.Aktuell.Einheiten, nachVerbinden.Einheiten);
    EXPECT_EQ(z.Aktuell.Onlinezeit, nachVerbinden.Onlinezeit);
    EXPECT_EQ(speicher.Anzahl(Art::ZaehlerSpeichern), 1);
}

// After a jump from second 10 to 210 the telephone unit of 180 and most of 34 online units are
// overdue. They are made up one of each kind per tick, so none is lost and none is charged in a
// burst; 60 ticks are enough.
TEST_F(MesswerkTest, NachStockungEineEinheitProTakt) {
    ansicht.wahlSignal = true;
    Verbinden();
    BisZeit(10);
    uhr.Vor(200000);  // the machine hung for 200 seconds
    Takt();
    EXPECT_EQ(z.Aktuell.Zeit, 210);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    int32_t einheiten = z.Aktuell.Einheiten, onlinezeit = z.Aktuell.Onlinezeit;
    for (int n = 0; n < 60; ++n) {
        Takt();
        EXPECT_LE(z.Aktuell.Einheiten - einheiten, 1);
        EXPECT_LE(z.Aktuell.Onlinezeit - onlinezeit, 6);
        einheiten = z.Aktuell.Einheiten;
        onlinezeit = z.Aktuell.Onlinezeit;
    }
    // Caught up: units at 0, 90 and 180 seconds, online units every 6 seconds from 0.
    EXPECT_EQ(z.Aktuell.Einheiten, 3);
    // Integer division counts the full units since connect, plus the one charged at connect.
    EXPECT_EQ(z.Aktuell.Onlinezeit, (z.Aktuell.Zeit / 6 + 1) * 6);
    EXPECT_TRUE(signal.restBeimPiep.empty());  // the countdown jumped over 20
    EXPECT_EQ(z.Gesamt.Einheiten, 103);
}

// The window is brought to the front at a tick if it is not minimised and no other window is open,
// online or offline alike.
TEST_F(MesswerkTest, VordergrundRegel) {
    struct Fall {
        bool minimiert, anderesFenster, erwartet;
    };
    const Fall faelle[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const bool online : {false, true}) {
        if (online) Verbinden();
        for (const Fall& f : faelle) {
            // Reset before each case, otherwise the true of an earlier case would still stand.
            ansicht.imVordergrund = false;
            ansicht.minimiert = f.minimiert;
            ansicht.anderesFensterOffen = f.anderesFenster;
            Takt();
            EXPECT_EQ(ansicht.imVordergrund, f.erwartet)
                << "online " << online << ", minimiert " << f.minimiert << ", anderes " << f.anderesFenster;
        }
    }
}

// Setting the index to 0 directly stops private writes without closing the entry: it keeps the
// state of its last write at 30 seconds, while the general logbook goes on.
TEST_F(MesswerkTest, PrivatIndexNullBeendetPrivateEintraege) {
    z.PrivatIndex = 1;
    z.PrivatBeschreibung[1] = "Arbeit";
    z.PrivatEintraege[1] = 5;
    Verbinden();
    EXPECT_EQ(z.PrivatEintraege[1], 6);
    const TPrivatEintrag& erster = speicher.privatLogbuch.at({1, 6});
    EXPECT_EQ(erster.Zaehler, z.Aktuell);
    EXPECT_DOUBLE_EQ(erster.Startzeit, z.Startzeit);
    BisZeit(30);
    const int privat = speicher.Anzahl(Art::PrivatEintragSchreiben);
    EXPECT_EQ(privat, 1 + 5);  // connect and the online units at 6..30
    EXPECT_EQ(speicher.privatLogbuch.at({1, 6}).Zaehler.Zeit, 30);
    z.PrivatIndex = 0;
    const int allgemein = speicher.Anzahl(Art::ZaehlerSpeichern);
    BisZeit(120);
    Trennen();
    EXPECT_EQ(speicher.Anzahl(Art::PrivatEintragSchreiben), privat);
    // Online units at seconds 36 to 120 make 15 saves, the telephone unit at 90 one, the
    // disconnect one.
    EXPECT_EQ(speicher.Anzahl(Art::ZaehlerSpeichern), allgemein + 15 + 1 + 1);
    EXPECT_EQ(z.PrivatEintraege[1], 6);
}

// The disconnect writes the private entry a last time with the connection's own end time. All
// writes go to one entry, as Neu is cleared by the first.
TEST_F(MesswerkTest, PrivatEintragAmEndeDerVerbindung) {
    z.PrivatIndex = 2;
    z.PrivatBeschreibung[2] = "Verein";
    Verbinden();
    BisZeit(100);
    Trennen();
    const Aufruf* letzter = speicher.Letzter(Art::PrivatEintragSchreiben);
    ASSERT_NE(letzter, nullptr);
    EXPECT_EQ(letzter->privat.Endzeit, z.Endzeit);
    EXPECT_EQ(letzter->privat.Zaehler.Zeit, 100);
    EXPECT_EQ(letzter->privat.Zaehler.Einheiten, 2);
    EXPECT_EQ(letzter->privat.Zaehler.Telefonkosten, 24);
    EXPECT_EQ(letzter->privat.Zaehler.Onlinekosten, z.Aktuell.Onlinekosten);
    EXPECT_EQ(letzter->privat.Zaehler.Gesamtkosten, z.Aktuell.Gesamtkosten);
    EXPECT_EQ(z.PrivatEintraege[2], 1);
}

TEST_F(MesswerkTest, NaechstesPrivatLogbuchOffline) {
    z.PrivatBeschreibung[1] = "Arbeit";
    z.PrivatBeschreibung[3] = "Privat";
    const TPrivatEintrag vorher = z.PrivatEintrag;
    // Logbooks without a description are skipped. After the last one comes 0, meaning none, and
    // then the first again.
    const int16_t folge[] = {1, 3, 0, 1};
    for (const int16_t erwartet : folge) {
        werk.NaechstesPrivatLogbuch();
        EXPECT_EQ(z.PrivatIndex, erwartet);
    }
    EXPECT_TRUE(speicher.aufrufe.empty());
    EXPECT_FALSE(z.PrivatEintrag.Neu);
    EXPECT_EQ(z.PrivatEintrag.Zaehler, vorher.Zaehler);
}

// Switching while online splits the connection between logbooks, each entry counting only its own
// stretch.
TEST_F(MesswerkTest, NaechstesPrivatLogbuchWaehrendDerVerbindung) {
    z.PrivatBeschreibung[1] = "Arbeit";
    z.PrivatBeschreibung[3] = "Privat";
    z.PrivatIndex = 1;
    z.PrivatEintraege = {0, 4, 0, 9, 0, 0};
    // The connect appends, taking logbook 1 from 4 entries to 5.
    Verbinden();
    BisZeit(30);

    const size_t vorher = speicher.aufrufe.size();
    werk.NaechstesPrivatLogbuch();
    // The stretch in logbook 1 is closed and written over its last entry ...
    ASSERT_EQ(speicher.aufrufe.size(), vorher + 1);
    EXPECT_EQ(speicher.aufrufe.back().privatIndex, 1);
    EXPECT_EQ(speicher.privatLogbuch.at({1, 5}).Zaehler.Zeit, 30);
    EXPECT_EQ(z.PrivatEintraege[1], 5);
    // ... and a fresh one opened in logbook 3, written at the next unit.
    EXPECT_EQ(z.PrivatIndex, 3);
    EXPECT_TRUE(z.PrivatEintrag.Neu);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Einheiten, 0);
    EXPECT_EQ(z.PrivatEintrag.Zaehler.Gesamtkosten, 0);
    EXPECT_EQ(z.PrivatEintrag.Startzeit, z.PrivatEintrag.Endzeit);
    EXPECT_EQ(z.PrivatEintraege[3], 9);

    BisZeit(36);
    EXPECT_EQ(z.PrivatEintraege[3], 10);
    const TPrivatEintrag& neu = speicher.privatLogbuch.at({3, 10});
    // 36 - 30 seconds. No telephone unit began in this stretch, so its cost stays with logbook 1.
    EXPECT_EQ(neu.Zaehler.Zeit, 6);
    EXPECT_EQ(neu.Zaehler.Onlinezeit, 6);
    EXPECT_EQ(neu.Zaehler.Onlinekosten, 1);
    EXPECT_EQ(neu.Zaehler.Einheiten, 0);

    BisZeit(50);
    werk.NaechstesPrivatLogbuch();  // closes logbook 3 and leaves none active
    EXPECT_EQ(z.PrivatIndex, 0);
    // No unit falls due at second 50; closing the stretch is what writes its 20 seconds.
    EXPECT_EQ(speicher.privatLogbuch.at({3, 10}).Zaehler.Zeit, 20);
    const int privat = speicher.Anzahl(Art::PrivatEintragSchreiben);
    BisZeit(100);
    Trennen();
    // The telephone unit at 90 and the disconnect come after the switch to none and leave no
    // private trace.
    EXPECT_EQ(speicher.Anzahl(Art::PrivatEintragSchreiben), privat);
    EXPECT_EQ(z.PrivatEintraege, (std::array<int16_t, 6>{0, 5, 0, 10, 0, 0}));
}

// A stretch of one second that was never written is dropped on closing, so its logbook gains no
// entry. Choosing the active logbook again changes nothing, or the running stretch would be cut in
// two.
TEST_F(MesswerkTest, KurzesStueckWirdBeimSchliessenNichtGeschrieben) {
    z.PrivatBeschreibung[1] = "Arbeit";
    z.PrivatBeschreibung[3] = "Privat";
    z.PrivatIndex = 1;
    Verbinden();
    BisZeit(30);
    werk.PrivatLogbuchWechseln(3);
    BisZeit(31);
    const size_t vorher = speicher.aufrufe.size();
    werk.PrivatLogbuchWechseln(1);  // one second in logbook 3: nothing to write
    EXPECT_EQ(speicher.aufrufe.size(), vorher);
    EXPECT_EQ(z.PrivatIndex, 1);
    EXPECT_EQ(z.PrivatEintraege[3], 0);
    werk.PrivatLogbuchWechseln(1);  // already active: the stretch goes on
    EXPECT_EQ(speicher.aufrufe.size(), vorher);
    EXPECT_TRUE(z.PrivatEintrag.Neu);
}

// The private count is lowered before AnnullierungSpeichern, so that call already sees 5. The
// entry itself gets no closing write.
TEST_F(MesswerkTest, AnnullierungNimmtDenPrivatenEintragZurueck) {
    z.PrivatBeschreibung[1] = "Arbeit";
    z.PrivatIndex = 1;
    z.PrivatEintraege[1] = 5;
    z.LogbuchIndex = 3;
    Verbinden();
    EXPECT_EQ(z.PrivatEintraege[1], 6);
    BisZeit(1);
    Trennen();
    EXPECT_EQ(z.PrivatEintraege[1], 5);
    EXPECT_EQ(z.LogbuchIndex, 3);
    ASSERT_EQ(speicher.aufrufe.back().art, Art::AnnullierungSpeichern);
    EXPECT_EQ(speicher.aufrufe.back().privatEintraege[1], 5);
    EXPECT_EQ(speicher.aufrufe.back().logbuchIndex, 3);
    EXPECT_EQ(speicher.Letzter(Art::PrivatEintragSchreiben)->privat.Zaehler.Einheiten, 1);  // none at the end
}

TEST_F(MesswerkTest, AnnullierungNachWechselDesPrivatenLogbuchs) {
    // The entry appended at connect is in logbook 1; logbook 3 got nothing before the end.
    z.PrivatBeschreibung[1] = "Arbeit";
    z.PrivatBeschreibung[3] = "Privat";
    z.PrivatIndex = 1;
    z.PrivatEintraege = {0, 5, 0, 9, 0, 0};
    Verbinden();
    BisZeit(1);
    werk.NaechstesPrivatLogbuch();
    ASSERT_EQ(z.PrivatIndex, 3);
    Trennen();
    // The count has to be taken back from the logbook that received the entry, not from the one
    // active at the end; otherwise 3 would lose a real entry and 1 keep an annulled one.
    EXPECT_EQ(z.PrivatEintraege, (std::array<int16_t, 6>{0, 5, 0, 9, 0, 0}));

    // The same after switching to none.
    z.PrivatIndex = 1;
    uhr.Vor(10000);
    Verbinden();
    BisZeit(1);
    // Set directly, without the engine's switch, so the engine meets the 0 only at its next tick.
    z.PrivatIndex = 0;
    Trennen();
    EXPECT_EQ(z.PrivatEintraege, (std::array<int16_t, 6>{0, 5, 0, 9, 0, 0}));
}

// A refused save is caught and reported, and counting goes on in memory while the file keeps its
// old totals. The 17 reports by second 90 match the saves due by then: one at connect, 15 online
// units, one telephone unit. The disconnect adds the last.
TEST_F(MesswerkTest, VerweigerteSchreibvorgaengeHaltenDieMessungNichtAuf) {
    speicher.verweigert = {Art::ZaehlerSpeichern};
    const TZaehler datei = speicher.dateiGesamt;
    Verbinden();
    const std::string meldung = SchreibFehler(speicher.pfad).what();
    ASSERT_EQ(ansicht.fehler.size(), 1u);
    EXPECT_EQ(ansicht.fehler[0], meldung);
    EXPECT_NE(meldung.find(speicher.pfad), std::string::npos);
    EXPECT_TRUE(z.IstOnline);
    BisZeit(90);
    EXPECT_EQ(z.Aktuell.Einheiten, 2);
    EXPECT_EQ(z.Aktuell.Onlinezeit, 96);
    EXPECT_EQ(z.Gesamt.Einheiten, datei.Einheiten + 2);
    EXPECT_EQ(ansicht.fehler.size(), 17u);  // one report per refused write
    EXPECT_EQ(speicher.dateiGesamt, datei);
    Trennen();
    EXPECT_FALSE(z.IstOnline);
    EXPECT_EQ(ansicht.fehler.size(), 18u);
}

TEST_F(MesswerkTest, VerweigerterPrivatEintragWirdNichtZurueckgenommen) {
    speicher.verweigert = {Art::PrivatEintragSchreiben, Art::AnnullierungSpeichern};
    z.PrivatBeschreibung[1] = "Arbeit";
    z.PrivatIndex = 1;
    z.PrivatEintraege[1] = 5;
    Verbinden();
    // TestSpeicher refuses before it counts, so the entry is still new and the logbook still holds
    // 5.
    EXPECT_EQ(z.PrivatEintraege[1], 5);
    EXPECT_TRUE(z.PrivatEintrag.Neu);
    BisZeit(1);
    Trennen();
    // Nothing was appended, so the annulment must not remove the logbook's last real entry.
    EXPECT_EQ(z.PrivatEintraege[1], 5);
    EXPECT_EQ(z.LogbuchIndex, 0);
    // One report for the private write at connect, one for the refused AnnullierungSpeichern; the
    // annulment in memory is carried out all the same.
    EXPECT_EQ(ansicht.fehler.size(), 2u);
    EXPECT_FALSE(z.IstOnline);
}

// Each online tick reads the clock once, whatever it does (connect, units, private entries,
// disconnect), and the steps of a tick all see that one reading; an offline tick reads none.
TEST_F(MesswerkTest, EineUhrablesungProTakt) {
    z.PrivatIndex = 1;
    z.PrivatBeschreibung[1] = "Arbeit";
    // Three-second units make telephone and online units fall due in the same tick again and
    // again, the case most likely to tempt a second clock reading.
    z.TarifWerktags.fill(3);
    for (int i = 0; i < 5; ++i) {
        const int vorher = uhr.lesungen;
        Takt();
        EXPECT_EQ(uhr.lesungen, vorher);
    }
    traeger.traeger = true;
    for (int i = 0; i < 200; ++i) {
        const int vorher = uhr.lesungen;
        Takt();
        EXPECT_EQ(uhr.lesungen, vorher + 1) << "Takt " << i;
    }
    EXPECT_GE(speicher.Anzahl(Art::PrivatEintragSchreiben), 15);
    // The start of the connection and of its private entry are the same instant.
    EXPECT_EQ(speicher.aufrufe[1].startzeit, speicher.aufrufe[2].privat.Startzeit);
    const int vorher = uhr.lesungen;
    Trennen();
    EXPECT_EQ(uhr.lesungen, vorher + 1);
    EXPECT_EQ(speicher.Letzter(Art::PrivatEintragSchreiben)->privat.Endzeit, z.Endzeit);
}

// The engine keeps its day classification between ticks, and still follows every change that
// matters at the next tick: the hour, the special tariff, a holiday entered in the options.
TEST_F(MesswerkTest, TagesartFolgtAenderungenAmNaechstenTakt) {
    z.TarifWerktags[10] = 90;
    z.TarifWerktags[11] = 45;
    uhr.Stellen({1996, 12, 18}, {10, 59, 59});
    Verbinden();
    EXPECT_EQ(z.EinheitDauer, 90);
    // Second 2 is the first that surely lies past 11:00:00, when the table entry for hour 11
    // applies.
    BisZeit(2);
    EXPECT_EQ(z.EinheitDauer, 45);
    ansicht.wahlSondertarif = true;
    Takt();
    EXPECT_EQ(z.Tagesart, 3);
    EXPECT_EQ(z.EinheitDauer, 60);
    ansicht.wahlSondertarif = false;
    // The holiday is given as day and month without a year, and FeiertageStand is raised together
    // with the list. The Wednesday then counts like a weekend day: type 2, 150 seconds, lime
    // label.
    z.Feiertage[9] = "18.12.";
    ++z.FeiertageStand;
    Takt();
    EXPECT_EQ(z.Tagesart, 2);
    EXPECT_EQ(z.EinheitDauer, 150);
    EXPECT_EQ(ansicht.tage[4], Farbe::clLime);
}

}  // namespace
