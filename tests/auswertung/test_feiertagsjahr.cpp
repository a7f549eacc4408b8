// SPDX-License-Identifier: GPL-3.0-or-later
// The nationwide holidays of a year and the button that enters them.
#include <gtest/gtest.h>

#include "core/Feiertagsjahr.h"

namespace {

struct OsterFall {
    int jahr, monat, tag;
};

// Easter Sundays as the calendars of those years print them.
const OsterFall kOstern[] = {{1996, 4, 7},  {2000, 4, 23}, {2019, 4, 21}, {2024, 3, 31},
                             {2025, 4, 20}, {2026, 4, 5},  {2038, 4, 25}};

TEST(Feiertagsjahr, OstersonntagBekannterJahre) {
    for (const OsterFall& f : kOstern) {
        const Datum d = Ostersonntag(f.jahr);
        EXPECT_EQ(d.jahr, f.jahr);
        EXPECT_EQ(d.monat, f.monat) << f.jahr;
        EXPECT_EQ(d.tag, f.tag) << f.jahr;
    }
}

std::string Text(const Datum& d) { return DatumZeitText(KodiereDatumZeit(d), "dd/mm/yyyy", {".", ":"}); }

TEST(Feiertagsjahr, BeweglicheFeiertageFolgenOstern) {
    // 2024: Easter on 31 March, so Karfreitag and Ostermontag fall into different months, and
    // Christi Himmelfahrt and Pfingstmontag into May.
    const std::vector<Feiertag> tage = BundesweiteFeiertage(2024);
    ASSERT_EQ(tage.size(), 9u);
    const std::pair<const char*, const char*> erwartet[] = {
        {"Neujahr", "01.01.2024"},          {"Karfreitag", "29.03.2024"},
        {"Ostermontag", "01.04.2024"},      {"1. Mai", "01.05.2024"},
        {"Christi Himmelfahrt", "09.05.2024"}, {"Pfingstmontag", "20.05.2024"},
        {"Tag der Deutschen Einheit", "03.10.2024"}, {"1. Weihnachtstag", "25.12.2024"},
        {"2. Weihnachtstag", "26.12.2024"}};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_STREQ(tage[i].name, erwartet[i].first);
        EXPECT_EQ(Text(tage[i].datum), erwartet[i].second) << erwartet[i].first;
    }
}

TEST(Feiertagsjahr, EintragenInDerFormDerTageseinstufung) {
    std::array<std::string, 21> liste{};
    const FeiertageErgebnis e = FeiertageEintragen(liste, 2026, {"/", ":"});
    EXPECT_EQ(e.eingetragen, 9);
    EXPECT_EQ(e.vorhanden, 0);
    EXPECT_EQ(e.ohnePlatz, 0);
    EXPECT_EQ(liste[1], "01/01/");
    EXPECT_EQ(liste[2], "03/04/");  // Karfreitag 2026
    EXPECT_EQ(liste[9], "26/12/");
    EXPECT_EQ(liste[10], "");
}

TEST(Feiertagsjahr, FastVolleListe) {
    // 17 places taken, among them 25 December and 1 May already listed; two blank places left
    // at 7 and 20 (one of them blanks only), one at 12.
    std::array<std::string, 21> liste{};
    for (size_t i = 1; i <= 20; ++i) liste[i] = "0" + std::to_string(i % 9 + 1) + ".02.";
    liste[3] = "25.12.";
    liste[15] = "01.05.";
    liste[7] = "";
    liste[12] = "  ";
    liste[20] = "";
    const std::array<std::string, 21> vorher = liste;

    const FeiertageErgebnis e = FeiertageEintragen(liste, 2026, {".", ":"});
    EXPECT_EQ(e.vorhanden, 2);
    EXPECT_EQ(e.eingetragen, 3);
    EXPECT_EQ(e.ohnePlatz, 4);
    EXPECT_EQ(liste[7], "01.01.");
    EXPECT_EQ(liste[12], "03.04.");
    EXPECT_EQ(liste[20], "06.04.");
    for (size_t i = 1; i <= 20; ++i) {
        if (i != 7 && i != 12 && i != 20) EXPECT_EQ(liste[i], vorher[i]) << i;
    }

    // Once more: nothing left to add, nothing overwritten.
    const FeiertageErgebnis nochmal = FeiertageEintragen(liste, 2026, {".", ":"});
    EXPECT_EQ(nochmal.eingetragen, 0);
    EXPECT_EQ(nochmal.vorhanden, 5);
    EXPECT_EQ(nochmal.ohnePlatz, 4);
}

}  // namespace
