// SPDX-License-Identifier: GPL-3.0-or-later
// The billing period, the forecast and the cost limit.
#include <gtest/gtest.h>

#include "core/Kostengrenze.h"
#include "core/Prognose.h"

namespace {

struct ZeitraumFall {
    const char* name;
    Datum heute;
    int32_t abrechnungstag;
    Datum beginn, ende;
    int tage, vergangen, uebrig;
};

void PrintTo(const ZeitraumFall& f, std::ostream* os) { *os << f.name; }

const ZeitraumFall kZeitraeume[] = {
    {"AmAbrechnungstagSelbst", {2026, 3, 15}, 15, {2026, 3, 15}, {2026, 4, 14}, 31, 1, 30},
    {"TagVorDemAbrechnungstag", {2026, 3, 14}, 15, {2026, 2, 15}, {2026, 3, 14}, 28, 28, 0},
    {"UeberDenJahreswechsel", {2027, 1, 3}, 15, {2026, 12, 15}, {2027, 1, 14}, 31, 20, 11},
    {"AbrechnungstagDerErste", {2026, 1, 1}, 1, {2026, 1, 1}, {2026, 1, 31}, 31, 1, 30},
    {"Abrechnungstag31ImFebruar", {2026, 2, 28}, 31, {2026, 2, 28}, {2026, 3, 30}, 31, 1, 30},
    {"Abrechnungstag31Schaltjahr", {2024, 2, 10}, 31, {2024, 1, 31}, {2024, 2, 28}, 29, 11, 18},
    {"OhneAbrechnungstagKalendermonat", {2026, 2, 10}, 0, {2026, 2, 1}, {2026, 2, 28}, 28, 10, 18},
};

class Zeitraum : public ::testing::TestWithParam<ZeitraumFall> {};

TEST_P(Zeitraum, Bestimmen) {
    const ZeitraumFall& f = GetParam();
    const Abrechnungszeitraum z = ZeitraumBestimmen(f.heute, f.abrechnungstag);
    const auto gleich = [](const Datum& a, const Datum& b) {
        return a.jahr == b.jahr && a.monat == b.monat && a.tag == b.tag;
    };
    EXPECT_TRUE(gleich(z.beginn, f.beginn)) << z.beginn.tag << "." << z.beginn.monat << "." << z.beginn.jahr;
    EXPECT_TRUE(gleich(z.ende, f.ende)) << z.ende.tag << "." << z.ende.monat << "." << z.ende.jahr;
    EXPECT_EQ(z.tage, f.tage);
    EXPECT_EQ(z.vergangen, f.vergangen);
    EXPECT_EQ(z.uebrig, f.uebrig);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Zeitraum, ::testing::ValuesIn(kZeitraeume),
                         [](const auto& info) { return std::string(info.param.name); });

struct PrognoseFall {
    const char* name;
    Datum heute;
    int32_t telefon, online, grund;
    int32_t prognose;
    const char* text;
};

const PrognoseFall kPrognosen[] = {
    // First day of the period: one day's costs make the whole period's (31 days).
    {"ErsterTag", {2026, 3, 15}, 100, 990, 990, 990 + 3100,
     "Abrechnungszeitraum 15.03.2026 bis 14.04.2026: bisher 0010,90 DM, Prognose 0040,90 DM, noch 30 Tage"},
    // 17 of 30 days passed, online costs beyond the base fee count as well: 400 x 30 / 17.
    {"MitOnlinekosten", {2026, 5, 1}, 300, 1090, 990, 990 + 706,
     "Abrechnungszeitraum 15.04.2026 bis 14.05.2026: bisher 0013,90 DM, Prognose 0016,96 DM, noch 13 Tage"},
    // The last day: the forecast is what there is.
    {"LetzterTag", {2026, 4, 14}, 500, 990, 990, 1490,
     "Abrechnungszeitraum 15.03.2026 bis 14.04.2026: bisher 0014,90 DM, Prognose 0014,90 DM, noch 0 Tage"},
    // Across the year's end: 20 of 31 days, 7 Pfennig -> 10.85 rounds to 11.
    {"JahreswechselGerundet", {2027, 1, 3}, 7, 990, 990, 1001,
     "Abrechnungszeitraum 15.12.2026 bis 14.01.2027: bisher 0009,97 DM, Prognose 0010,01 DM, noch 11 Tage"},
    // Not cleared yet, so no base fee in the totals: it is still part of the forecast.
    {"OhneGrundgebuehrImGesamt", {2026, 4, 14}, 200, 0, 990, 1190,
     "Abrechnungszeitraum 15.03.2026 bis 14.04.2026: bisher 0002,00 DM, Prognose 0011,90 DM, noch 0 Tage"},
};

TEST(Prognose, Tabelle) {
    for (const PrognoseFall& f : kPrognosen) {
        Messzustand z;
        z.OnlineAbrechnung = 15;
        z.OnlineGrundkosten = f.grund;
        z.Gesamt.Telefonkosten = f.telefon;
        z.Gesamt.Onlinekosten = f.online;
        z.Gesamt.Gesamtkosten = f.telefon + f.online;
        const Kostenprognose p = PrognoseBerechnen(z, f.heute);
        EXPECT_EQ(p.prognose, f.prognose) << f.name;
        EXPECT_EQ(p.bisher, f.telefon + f.online) << f.name;
        EXPECT_EQ(PrognoseText(p), f.text) << f.name;
        // The line under the table is the part after the period.
        const std::string text(f.text);
        EXPECT_EQ(PrognoseZeile(p), "B" + text.substr(text.find(": b") + 3)) << f.name;
    }
}

TEST(Prognose, GrosseBetraegeLaufenNichtUeber) {
    Messzustand z;
    z.OnlineAbrechnung = 15;
    z.Gesamt.Telefonkosten = 2'000'000'000;
    z.Gesamt.Gesamtkosten = 2'000'000'000;
    EXPECT_EQ(PrognoseBerechnen(z, {2026, 3, 15}).prognose, INT32_MAX);
}

struct GrenzFall {
    const char* name;
    int32_t grenze;
    std::vector<int32_t> kosten;   // the totals seen one after the other
    std::vector<int> gemeldet;     // the thresholds told, in order
};

const GrenzFall kGrenzen[] = {
    {"OhneGrenze", 0, {0, 5000, 100000}, {}},
    {"AchtzigUndHundert", 1000, {500, 799, 800, 950, 1000, 1200}, {80, 100}},
    {"BeidesInEinemSchritt", 1000, {100, 1500}, {80, 100}},
    {"SchonBeimStartErreicht", 1000, {900, 950, 1100}, {100}},
    {"NichtZweimal", 1000, {700, 850, 790, 860}, {80}},
};

TEST(Kostengrenze, Tabelle) {
    for (const GrenzFall& f : kGrenzen) {
        Kostenwaechter w;
        std::vector<int> gemeldet;
        for (int32_t k : f.kosten)
            for (int s : w.Pruefen(k, f.grenze, 3)) gemeldet.push_back(s);
        EXPECT_EQ(gemeldet, f.gemeldet) << f.name;
    }
}

TEST(Kostengrenze, NeuerZeitraumMeldetWieder) {
    Kostenwaechter w;
    EXPECT_TRUE(w.Pruefen(0, 1000, 3).empty());
    EXPECT_EQ(w.Pruefen(1000, 1000, 3), (std::vector<int>{80, 100}));
    // Cleared: the month of the clearing names the new period, the base fee starts it.
    EXPECT_TRUE(w.Pruefen(990 - 500, 1000, 4).empty());
    EXPECT_EQ(w.Pruefen(850, 1000, 4), (std::vector<int>{80}));
    // Cleared once more in the same month.
    w.NeuerZeitraum();
    EXPECT_TRUE(w.Pruefen(100, 1000, 4).empty());
    EXPECT_EQ(w.Pruefen(1000, 1000, 4), (std::vector<int>{80, 100}));
}

TEST(Kostengrenze, GesenkteGrenzeMeldet) {
    Kostenwaechter w;
    EXPECT_TRUE(w.Pruefen(700, 2000, 3).empty());
    EXPECT_EQ(w.Pruefen(700, 800, 3), (std::vector<int>{80}));
    EXPECT_TRUE(w.Pruefen(700, 0, 3).empty());
}

}  // namespace
