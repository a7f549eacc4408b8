// SPDX-License-Identifier: GPL-3.0-or-later
// How long the ticks after a tick would find nothing to do. The program sleeps through them, so
// the strongest check is a long run side by side: one engine ticked every 195 ms, one ticked
// only where the rule says it may act, and both showing, storing and beeping the same at every
// tick of the first.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Anzeigetexte.h"
#include "core/Messwerk.h"
#include "core/Taktruhe.h"
#include "tests/core/Attrappen.h"
#include "tests/hilfen/AnsichtZustand.h"

namespace {

constexpr TDateTime kTag = 35417;  // 18.12.1996, a Wednesday

Zeitpunkt Um(int stunde, int minute, int sekunde, int ms, int64_t monoton) {
    return {kTag + (((stunde * 60.0 + minute) * 60 + sekunde) * 1000 + ms) / 86400000.0, monoton};
}

struct Fall {
    const char* was;
    std::function<void(Messzustand&, Ruhelage&)> lage;
    int64_t ruhe;
};

TEST(Taktruhe, Faelle) {
    const std::vector<Fall> faelle = {
        {"offline, manual line, value view: nothing until the user acts",
         [](Messzustand&, Ruhelage&) {}, kRuheOhneEnde},
        {"offline, clock view: the next second of the clock",
         [](Messzustand& z, Ruhelage&) { z.AnzeigeModus = kModusUhrzeit; }, 1000 - 250},
        {"offline, date view: the same", [](Messzustand& z, Ruhelage&) { z.AnzeigeModus = kModusDatum; }, 750},
        {"a modem's carrier is read on every tick",
         [](Messzustand&, Ruhelage& l) { l.leitungGemeldet = false; }, 0},
        {"the on-top rule still has to act", [](Messzustand&, Ruhelage& l) { l.vordergrundErledigt = false; }, 0},
        {"online: half a second after the elapsed second shown",
         [](Messzustand& z, Ruhelage&) { z.IstOnline = true; }, 10'000 + 12'000 + 500 - 22'100},
        {"online, at the end of an hour: the hour comes first",
         [](Messzustand& z, Ruhelage& l) {
             z.IstOnline = true;
             l.jetzt = Um(21, 59, 59, 900, 22'100);
         },
         100},
        {"online, clock view: the clock's second when it comes first",
         [](Messzustand& z, Ruhelage& l) {
             z.IstOnline = true;
             z.AnzeigeModus = kModusUhrzeit;
             l.jetzt = Um(21, 30, 12, 700, 22'100);
         },
         300},
        {"online, a free-area probe that may change: every tick",
         [](Messzustand& z, Ruhelage& l) {
             z.IstOnline = true;
             l.freibereichGemeldet = false;
         },
         0},
        {"online, the free area switched by hand: the probe is not asked",
         [](Messzustand& z, Ruhelage& l) {
             z.IstOnline = true;
             z.ManuellFrei = true;
             l.freibereichGemeldet = false;
         },
         400},
        {"online, a telephone unit still owed after a stall",
         [](Messzustand& z, Ruhelage&) {
             z.IstOnline = true;
             z.Aktuell.EinheitRest = -3;
         },
         0},
        {"online, an online unit still owed",
         [](Messzustand& z, Ruhelage&) {
             z.IstOnline = true;
             z.Aktuell.OnlineRest = 0;
         },
         0},
        {"online, in the free area the online countdown stands",
         [](Messzustand& z, Ruhelage&) {
             z.IstOnline = true;
             z.ImFreienBereich = true;
             z.Aktuell.OnlineRest = 0;
         },
         400},
        {"online without a valid unit length: the countdown held at 0 is no debt",
         [](Messzustand& z, Ruhelage&) {
             z.IstOnline = true;
             z.EinheitDauer = 0;
             z.Aktuell.EinheitRest = 0;
         },
         400},
        {"online, the countdown at the warning point, the beep wanted and not yet given",
         [](Messzustand& z, Ruhelage& l) {
             z.IstOnline = true;
             z.Aktuell.EinheitRest = 20;
             l.signalGewuenscht = true;
         },
         0},
        {"online, the countdown at the warning point, the beep given",
         [](Messzustand& z, Ruhelage& l) {
             z.IstOnline = true;
             z.Aktuell.EinheitRest = 20;
             z.SignalGegeben = true;
             l.signalGewuenscht = true;
         },
         400},
        {"online, the countdown at the warning point, no beep wanted",
         [](Messzustand& z, Ruhelage&) {
             z.IstOnline = true;
             z.Aktuell.EinheitRest = 20;
         },
         400},
        {"online, a stall just past: the next second is due now",
         [](Messzustand& z, Ruhelage& l) {
             z.IstOnline = true;
             l.jetzt.monotonMs = 40'000;
         },
         0},
    };
    for (const Fall& f : faelle) {
        Messzustand z;
        z.EinheitDauer = 90;
        z.OnlineDauer = 6;
        z.StartMonotonMs = 10'000;
        z.Aktuell.Zeit = 12;  // 12.1 s after the start
        z.Aktuell.EinheitRest = 78;
        z.Aktuell.OnlineRest = 6;
        Ruhelage l;
        l.leitungGemeldet = l.freibereichGemeldet = l.vordergrundErledigt = true;
        l.jetzt = Um(21, 30, 12, 250, 22'100);
        f.lage(z, l);
        EXPECT_EQ(Taktruhe(z, l), f.ruhe) << f.was;
    }
}

TEST(Taktruhe, SchlafTakte) {
    const std::vector<std::pair<int64_t, int>> faelle = {
        {0, 1}, {5, 1}, {195, 1}, {200, 1}, {201, 2}, {390, 2}, {400, 3}, {401, 3}, {980, 5}, {981, 6},
        {1000, 6}, {1175, 6}, {1176, 7}, {5000, 26}, {3'600'000, 18'462},
        // The longest quiet there is a count for, and the ones only an announcement ends.
        {int64_t{kBisGeweckt - 1} * kTaktIntervallMs + kTaktVorlaufMs, kBisGeweckt - 1},
        {int64_t{kBisGeweckt - 1} * kTaktIntervallMs + kTaktVorlaufMs + 1, kBisGeweckt},
        {kRuheOhneEnde - 1, kBisGeweckt}, {kRuheOhneEnde, kBisGeweckt}};
    for (const auto& [ruhe, takte] : faelle) EXPECT_EQ(SchlafTakte(ruhe), takte) << ruhe << " ms";
}

// A window that shows what it would draw: the two values as they stand at each refresh.
class Schirm : public AnsichtZustand {
public:
    Schirm(const Messzustand& z, Uhr& uhr) : z_(z), uhr_(uhr) {}
    std::optional<std::string> haupt, zweit;
    void AnzeigeAktualisieren() override {
        AnsichtZustand::AnzeigeAktualisieren();
        if (auto h = Hauptwert(z_.AnzeigeModus, z_.Aktuell, false, uhr_.Jetzt().lokal, z_.trenner)) haupt = h;
        if (auto w = Zweitwert(z_.AnzeigeModus, true, z_.Aktuell, z_.Gesamt)) zweit = w;
    }

private:
    const Messzustand& z_;
    Uhr& uhr_;
};

// The manual line and a free-area probe whose answer never changes.
class StillerBereich : public FreibereichSonde {
public:
    bool ImFreienBereich() override { return false; }
    bool AendertSichUnangekuendigt() const override { return false; }
};

struct Zaehlwerk {
    Messzustand z;
    TestUhr uhr;
    Schirm schirm{z, uhr};
    TestTraeger traeger;
    StillerBereich frei;
    TestSignal signal{z};
    TestSpeicher speicher{z};
    Messwerk werk{z, uhr, schirm, traeger, frei, signal, speicher};
    Zaehlwerk() {
        z.trenner = {".", ":"};
        z.ManuellOnline = true;
        z.TarifWerktags.fill(90);
        z.TarifWerktags[22] = 240;  // the unit length changes at 22:00
        z.TarifFeiertag.fill(150);
        z.TarifSonder.fill(60);
        z.EinheitenKosten = 12;
        z.OnlineDauer = 6;
        z.OnlineKosten = 1;
        z.OnlineFreidauer = 600;
        z.ZusatzFreidauer = 30;
        z.AnzeigeModus = kModusGesamtkosten;
        schirm.wahlSignal = true;
        uhr.Stellen({1996, 12, 18}, {21, 41, 3, 77});
    }
    // Everything that can be seen, heard or stored.
    std::string Bild() const {
        std::string b = (z.IstOnline ? "on " : "off ") + schirm.haupt.value_or("-") + " " + schirm.zweit.value_or("-");
        b += " " + std::to_string(z.Aktuell.Zeit) + "/" + std::to_string(z.Aktuell.EinheitRest) + "/" +
             std::to_string(z.Aktuell.OnlineRest) + "/" + std::to_string(z.Gesamt.Gesamtkosten) + "/" +
             std::to_string(z.ZusatzFreidauer) + "/" + std::to_string(z.EinheitDauer) + "/" +
             std::to_string(z.LogbuchIndex);
        b += " beeps " + std::to_string(signal.restBeimPiep.size()) + " saves " + std::to_string(speicher.aufrufe.size());
        for (int t = 1; t <= 7; ++t) b += static_cast<char>('0' + static_cast<int>(schirm.tage[t]) % 10);
        b += schirm.labelOnline == Farbe::clFuchsia ? " F" : " G";
        return b;
    }
};

using Handlungen = std::vector<std::pair<int, std::function<void(Zaehlwerk&)>>>;

// Runs `takte` ticks of 195 ms on two meters: `jeder` ticked every time, `geplant` only where
// the rule lets it sleep no longer (and after each of the user's actions, which wake it). Both
// must show, store and beep the same at every tick; gives the number of ticks `geplant` ran.
// The clock stalls once for 7 s at tick `stockung` (none when negative).
int Nebeneinander(Zaehlwerk& jeder, Zaehlwerk& geplant, const Handlungen& handlungen, int takte, int stockung) {
    size_t naechsteHandlung = 0;
    int gelaufen = 0;
    // The sleeping timer wakes at a moment, not at a count of ticks: after a stall it is late
    // and runs at once, as the ticks of the running timer do.
    int64_t faelligMs = 0;
    for (int n = 0; n < takte; ++n) {
        const int64_t schritt = n == stockung ? 7000 : kTaktIntervallMs;
        jeder.uhr.Vor(schritt);
        geplant.uhr.Vor(schritt);
        bool gehandelt = false;
        while (naechsteHandlung < handlungen.size() && handlungen[naechsteHandlung].first == n) {
            handlungen[naechsteHandlung].second(jeder);
            handlungen[naechsteHandlung].second(geplant);
            ++naechsteHandlung;
            gehandelt = true;
        }
        jeder.werk.SekundenTimerTimer();
        if (gehandelt || geplant.uhr.monotonMs >= faelligMs) {
            geplant.werk.SekundenTimerTimer();
            const int schlaf = SchlafTakte(geplant.werk.TaktruheMs());
            faelligMs = schlaf == kBisGeweckt ? std::numeric_limits<int64_t>::max()
                                              : geplant.uhr.monotonMs + int64_t{schlaf} * kTaktIntervallMs;
            ++gelaufen;
        }
        EXPECT_EQ(geplant.Bild(), jeder.Bild()) << "tick " << n;
        if (geplant.Bild() != jeder.Bild()) break;
    }
    return gelaufen;
}

// Two hours of ticks with what a user and the clock do to a meter: a connection over the hour's
// end with a new unit length, beeps, a stall of 7 s that leaves units owed, the clock view held
// online and offline, the free area switched by hand, a short connection that is annulled.
TEST(Taktruhe, GeplanteTakteZeigenWasJederTaktZeigt) {
    Zaehlwerk jeder, geplant;
    // The user's actions, before the tick of that number; each wakes the sleeping timer.
    const Handlungen handlungen = {
        {40, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clFuchsia; }},
        {900, [](Zaehlwerk& w) { w.z.AnzeigeModus = kModusUhrzeit; }},
        {930, [](Zaehlwerk& w) { w.z.AnzeigeModus = kModusZeit; }},
        {2000, [](Zaehlwerk& w) { w.z.ManuellFrei = true; }},
        {2001, [](Zaehlwerk& w) { w.z.ImFreienBereich = true; }},
        {2400, [](Zaehlwerk& w) { w.z.ImFreienBereich = false; }},
        {5000, [](Zaehlwerk& w) { w.schirm.wahlSignal = false; }},
        {9000, [](Zaehlwerk& w) { w.z.AnzeigeRefresh = 1; }},
        {16000, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clGray; }},
        {16100, [](Zaehlwerk& w) { w.z.AnzeigeModus = kModusUhrzeit; }},
        {16200, [](Zaehlwerk& w) { w.z.AnzeigeModus = kModusOnlinezeit; }},
        {17000, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clFuchsia; }},
        {17005, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clGray; }},
        {18000, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clFuchsia; }},
    };
    constexpr int kTakte = 2 * 3600 * 1000 / kTaktIntervallMs;
    const int gelaufen = Nebeneinander(jeder, geplant, handlungen, kTakte, 12000);
    EXPECT_EQ(geplant.speicher.aufrufe.size(), jeder.speicher.aufrufe.size());
    EXPECT_EQ(geplant.speicher.logbuch.size(), 2u);  // the annulled one gave its number back
    EXPECT_EQ(geplant.signal.restBeimPiep, jeder.signal.restBeimPiep);
    EXPECT_GE(geplant.signal.restBeimPiep.size(), 10u);
    // A connection needs about one tick a second, the meter offline hardly any.
    EXPECT_LT(gelaufen, kTakte / 4);
}

// Offline in a value view nothing changes by itself: the sleeping meter runs one tick in the
// 40 minutes over midnight, and after it wakes for the connection it still shows, stores and
// beeps what the meter ticked every time does, with the new day's unit lengths; a setting of the
// clock (which wakes the program) is followed in the clock view.
TEST(Taktruhe, OfflineSchlaeftBisSichEtwasMeldet) {
    Zaehlwerk jeder, geplant;
    for (Zaehlwerk* w : {&jeder, &geplant}) {
        w->uhr.Stellen({1996, 12, 18}, {23, 30, 0, 0});
        w->z.TarifWerktags[0] = 45;  // Thursday after midnight
    }
    constexpr int kVierzigMinuten = 40 * 60 * 1000 / kTaktIntervallMs;
    EXPECT_EQ(Nebeneinander(jeder, geplant, {}, kVierzigMinuten, kVierzigMinuten / 2), 1);

    const Handlungen handlungen = {
        {0, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clFuchsia; }},
        {2000, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clGray; }},
        {2100, [](Zaehlwerk& w) { w.z.AnzeigeModus = kModusUhrzeit; }},
        {2150, [](Zaehlwerk& w) { w.uhr.LokalVerstellen(3600 * 1000 + 321); }},
        {2200, [](Zaehlwerk& w) { w.z.AnzeigeModus = kModusGesamtkosten; }},
    };
    const int gelaufen = Nebeneinander(jeder, geplant, handlungen, 3000, -1);
    EXPECT_EQ(geplant.z.EinheitDauer, 45);
    EXPECT_EQ(geplant.speicher.aufrufe.size(), jeder.speicher.aufrufe.size());
    EXPECT_GE(geplant.signal.restBeimPiep.size(), 5u);
    // About one tick a second while connected and while the clock is shown, none after.
    EXPECT_LT(gelaufen, (2000 + 100) / 5 + 2 * 50 / 5 + 10);
}

// Every unit length with the beep wanted. A unit of 20 s starts at the warning point, so the
// tick after the one that charged it beeps, within the same second.
TEST(Taktruhe, JedeEinheitslaengePieptWieJederTakt) {
    for (int32_t dauer = 1; dauer <= 90; ++dauer) {
        SCOPED_TRACE("unit length " + std::to_string(dauer) + " s");
        Zaehlwerk jeder, geplant;
        for (Zaehlwerk* w : {&jeder, &geplant}) {
            w->z.TarifWerktags.fill(dauer);
            w->z.TarifFeiertag.fill(dauer);
            w->z.TarifSonder.fill(dauer);
        }
        const Handlungen handlungen = {{3, [](Zaehlwerk& w) { w.schirm.labelOnline = Farbe::clFuchsia; }}};
        // Three units and a little more.
        const int takte = (3 * dauer + 25) * 1000 / kTaktIntervallMs;
        Nebeneinander(jeder, geplant, handlungen, takte, -1);
        EXPECT_EQ(geplant.signal.restBeimPiep, jeder.signal.restBeimPiep);
        if (dauer >= kWarnpunkt) {
            EXPECT_GE(jeder.signal.restBeimPiep.size(), 3u);
        } else {
            EXPECT_TRUE(jeder.signal.restBeimPiep.empty());
        }
    }
}

}  // namespace
