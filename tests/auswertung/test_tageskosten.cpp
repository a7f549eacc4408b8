// SPDX-License-Identifier: GPL-3.0-or-later
// The period's costs day by day, for the chart.
#include <gtest/gtest.h>

#include "core/Tageskosten.h"

namespace {

TEST(Tageskosten, TageDesZeitraumsMitSummeUndPrognose) {
    Messzustand z;
    z.OnlineAbrechnung = 15;
    z.OnlineGrundkosten = 990;
    z.Kostengrenze = 3000;
    z.Gesamt.Telefonkosten = 300;
    z.Gesamt.Onlinekosten = 990 + 20;
    z.Gesamt.Gesamtkosten = 1310;
    const std::vector<std::string> zeilen = {
        "15/03/2026 10:00:00|15/03/2026 10:10:00|00:10:00|000008|0000,96|00:10:00|0000,00|0000,96",
        "15/03/2026 23:59:00|16/03/2026 00:05:00|00:06:00|000004|0000,48|00:06:00|0000,20|0000,68",
        "17/03/2026 08:00:00|***  Abbruch!!  ***|00:01:00|000013|0001,56|00:01:00|0000,00|0001,56",
        "kaputt",
    };
    const Kostenverlauf v = KostenverlaufBerechnen(zeilen, z, {2026, 3, 17});
    ASSERT_EQ(v.tage.size(), 31u);  // 15.03. to 14.04.
    EXPECT_EQ(v.kostengrenze, 3000);
    EXPECT_EQ(v.tage[0].tag.tag, 15);
    EXPECT_EQ(v.tage[30].tag.monat, 4);
    EXPECT_EQ(v.tage[30].tag.tag, 14);

    // A connection counts on the day it began, also across midnight.
    EXPECT_EQ(v.tage[0].telefon, 96 + 48);
    EXPECT_EQ(v.tage[0].online, 20);
    EXPECT_EQ(v.tage[1].telefon, 0);
    EXPECT_EQ(v.tage[2].telefon, 156);
    EXPECT_EQ(v.tage[0].summe, 990 + 164);
    EXPECT_EQ(v.tage[2].summe, 990 + 164 + 156);
    EXPECT_EQ(v.tage[30].summe, 990 + 320);

    // Forecast: 3 of 31 days, 320 beyond the base fee -> 990 + 320 x 31 / 3 = 4297 (rounded).
    EXPECT_EQ(v.prognose.prognose, 4297);
    EXPECT_EQ(v.tage[30].prognose, 4297);
    EXPECT_EQ(v.tage[0].prognose, 990 + (4297 - 990) / 31);
}

TEST(Tageskosten, NichtGeloeschtesLogbuchBeginntBeimErstenEintrag) {
    Messzustand z;
    z.OnlineAbrechnung = 15;
    const std::vector<std::string> zeilen = {
        "10.03.2026 10:00:00|10.03.2026 10:10:00|00:10:00|000008|0000,96|00:10:00|0000,00|0000,96",
    };
    const Kostenverlauf v = KostenverlaufBerechnen(zeilen, z, {2026, 3, 20});
    ASSERT_EQ(v.tage.size(), 36u);  // 10.03. to 14.04.
    EXPECT_EQ(v.tage[0].telefon, 96);
    // Before the period the forecast's line stays at the base fee.
    EXPECT_EQ(v.tage[0].prognose, 990);
}

}  // namespace
