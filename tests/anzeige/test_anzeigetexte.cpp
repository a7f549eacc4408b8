// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Anzeigetexte.h"

namespace {

TZaehler Aktuell() {
    TZaehler a;
    a.Zeit = 3725;
    a.EinheitRest = 77;
    a.Einheiten = 42;
    a.Telefonkosten = 48;
    a.Onlinezeit = 600;
    a.Onlinekosten = 5;
    a.Gesamtkosten = 1234;
    return a;
}

TZaehler Gesamt() {
    TZaehler g;
    g.Zeit = 360000;
    g.Einheiten = 1234567;
    g.Telefonkosten = 99999;
    g.Onlinezeit = 7206;
    g.Onlinekosten = 990;
    g.Gesamtkosten = 100989;
    return g;
}

const Trenner kDeutsch{".", ":"};
// (computed at first use: the calendar's own tables may not be set up during static initialisation)
#define kHeute Heute()
TDateTime Heute() { return KodiereDatumZeit({1996, 12, 24}, {13, 45, 10}); }

}  // namespace

TEST(Anzeigetexte, ModusTabelle) {
    struct Fall {
        int16_t modus;
        const char* haupt;      // nullptr = nothing new
        const char* gesamt;     // second value with "Gesamt" selected
        const char* minimiert;  // caption while minimised
        std::vector<std::string> aqua;
    };
    const Fall faelle[] = {
        {1, "01:02:05", "100:00:00", "Verb.Dauer: 01:02:05", {"LabelDauer", "Labelhhmmss"}},
        {2, "000042", "1234567", "Einheiten: 000042", {"LabelEinheiten"}},
        {3, "0000,48", "0999,99", "Tel.Kosten: 0000,48 DM", {"LabelTelefonkosten", "LabelDM"}},
        {4, "00:10:00", "02:00:06", "Onlinezeit: 00:10:00", {"LabelOnlinezeit", "Labelhhmmss"}},
        {5, "0000,05", "0009,90", "Onl.Kosten: 0000,05 DM", {"LabelOnlinekosten", "LabelDM"}},
        {6, "0012,34", "1009,89", "Ges.Kosten: 0012,34 DM", {"LabelGesamtkosten", "LabelDM"}},
        {88, "24.12.96", nullptr, nullptr, {}},
        {99, "13:45:10", nullptr, nullptr, {}},
        {0, nullptr, nullptr, nullptr, {}},
        {7, nullptr, nullptr, nullptr, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modus);
        const auto haupt = Hauptwert(f.modus, Aktuell(), false, kHeute, kDeutsch);
        ASSERT_EQ(haupt.has_value(), f.haupt != nullptr);
        if (haupt) {
            EXPECT_EQ(*haupt, f.haupt);
        }

        const auto gesamt = Zweitwert(f.modus, false, Aktuell(), Gesamt());
        ASSERT_EQ(gesamt.has_value(), f.gesamt != nullptr);
        if (gesamt) {
            EXPECT_EQ(*gesamt, f.gesamt);
        }

        // "Restzeit" selected: the time left in the unit in every mode, also 88 and 99.
        EXPECT_EQ(Zweitwert(f.modus, true, Aktuell(), Gesamt()), "00:01:17");

        const auto titel = MinimiertTitel(f.modus, Aktuell());
        ASSERT_EQ(titel.has_value(), f.minimiert != nullptr);
        if (titel) {
            EXPECT_EQ(*titel, f.minimiert);
        }

        EXPECT_EQ(AquaLabels(f.modus), f.aqua);
    }
}

TEST(Anzeigetexte, EinheitenAufLEDGruppiert) {
    EXPECT_EQ(Hauptwert(2, Aktuell(), true, kHeute, kDeutsch), "00 00 42");
    TZaehler viele;
    viele.Einheiten = 123456;
    EXPECT_EQ(Hauptwert(2, viele, true, kHeute, kDeutsch), "12 34 56");
    // Other modes read the same on LED digits and as text.
    EXPECT_EQ(Hauptwert(3, Aktuell(), true, kHeute, kDeutsch), "0000,48");
}

TEST(Anzeigetexte, DatumUndUhrzeitMitRegionalenTrennern) {
    const Trenner amerikanisch{"/", "."};
    EXPECT_EQ(Hauptwert(88, Aktuell(), true, kHeute, amerikanisch), "24/12/96");
    EXPECT_EQ(Hauptwert(99, Aktuell(), true, kHeute, amerikanisch), "13.45.10");
}

TEST(Anzeigetexte, ModusLabelsSindDieAchtGrauen) {
    const auto& alle = ModusLabels();
    for (int16_t m = 1; m <= 6; ++m)
        for (const std::string& name : AquaLabels(m))
            EXPECT_NE(std::find(alle.begin(), alle.end(), name), alle.end()) << name;
}

TEST(LEDZuordnung, DreiFormen) {
    constexpr int D = kTrennerDoppelpunkt, P = kTrennerPunkt, K = kTrennerKomma, L = kTrennerLeer;
    struct Fall {
        const char* text;
        LEDBild bild;
    };
    const Fall faelle[] = {
        // amount 48: four digits, comma on the second separator, the first one unlit
        {"0000,48", {{0, 0, 0, 0, 4, 8}, {L, K}}},
        // duration 3725
        {"01:02:05", {{0, 1, 0, 2, 0, 5}, {D, D}}},
        // 42 units grouped with blanks
        {"00 00 42", {{0, 0, 0, 0, 4, 2}, {L, L}}},
        // date with points, clock with colons
        {"24.12.96", {{2, 4, 1, 2, 9, 6}, {P, P}}},
        {"23:59:59", {{2, 3, 5, 9, 5, 9}, {D, D}}},
        // a text of other than eight characters is an amount: beyond the seventh ignored
        {"0012,3456", {{0, 0, 1, 2, 3, 4}, {L, K}}},
        // a non-digit at a digit's place stays dark, a digit at a separator's place unlit
        {"0x:1234,", {{0, -1, 1, 2, 4, -1}, {D, L}}},
        // a short text leaves the remaining digits dark
        {"12", {{1, 2, -1, -1, -1, -1}, {L, L}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const LEDBild b = LEDZuordnung(f.text);
        EXPECT_EQ(b.ziffern, f.bild.ziffern);
        EXPECT_EQ(b.trenner, f.bild.trenner);
    }
}
