// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-position lines of the general and the private logbooks.
#include <gtest/gtest.h>

#include "core/DatumZeit.h"
#include "core/Logbuchzeilen.h"

namespace {

// Builds logbook lines from times and counters, compares them with literal text or known lengths,
// and hands them to the readers to get the fields back. The helpers supply the input: one makes a
// moment, one a set of counters whose total follows from its parts, one finds the bars. The
// general line carries durations and amounts as formatted text, while the private line carries
// plain numbers and may end in a note. The tests share nothing but these separators, so their
// order does not matter.
const Trenner kDeutsch{".", ":"};

TDateTime Zeit(int j, int m, int t, int h, int min, int s) { return KodiereDatumZeit({j, m, t}, {h, min, s}); }

// The total is taken from the two costs and is no parameter, so an expected total can be worked
// out from the call: 84 and 1500000 give 1500084.
TZaehler Zaehler(int32_t zeit, int32_t einheiten, int32_t telefon, int32_t online, int32_t onlinekosten) {
    TZaehler z;
    z.Zeit = zeit;
    z.Einheiten = einheiten;
    z.Telefonkosten = telefon;
    z.Onlinezeit = online;
    z.Onlinekosten = onlinekosten;
    z.Gesamtkosten = telefon + onlinekosten;
    return z;
}

// Positions count from 1, so a line that opens with a 19-character time gives 20 first. Two equal
// lists mean that the fields sit in the same columns, whatever they contain.
std::vector<size_t> Striche(const std::string& s) {
    std::vector<size_t> p;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '|') p.push_back(i + 1);
    return p;
}

TEST(Logbuchzeilen, BeispielDerAllgemeinenZeile) {
    // The counter holds seconds and hundredths: 1046 s are 17 min 26 s, 1050 s are 17 min 30 s,
    // and 96 is written as 0000,96.
    const std::string z = AllgemeineZeileBauen(Zeit(1996, 12, 24, 13, 45, 10), Zeit(1996, 12, 24, 14, 2, 36),
                                               Zaehler(1046, 8, 96, 1050, 0), kDeutsch);
    EXPECT_EQ(z, "24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96");
    // Fields of 19, 19, 8, 6, 7, 8, 7 and 7 characters make 81, and the seven bars between them
    // bring it to 88.
    EXPECT_EQ(z.size(), 88u);
    const AllgemeineZeile f = AllgemeineZeileLesen(z);
    EXPECT_EQ(f.Start, "24.12.1996 13:45:10");
    EXPECT_EQ(f.Ende, "24.12.1996 14:02:36");
    EXPECT_EQ(f.Dauer, "00:17:26");
    EXPECT_EQ(f.Einheiten, "000008");
    EXPECT_EQ(f.Telefonkosten, "0000,96");
    EXPECT_EQ(f.Onlinezeit, "00:17:30");
    EXPECT_EQ(f.Onlinekosten, "0000,00");
    EXPECT_EQ(f.Gesamtkosten, "0000,96");
}

TEST(Logbuchzeilen, AbbruchmarkeHaeltDiePositionen) {
    const TDateTime start = Zeit(1996, 12, 24, 13, 45, 10);
    const TZaehler z = Zaehler(70, 2, 24, 72, 0);
    // An end time of 0 means there is no end yet. The marker written in its place has 19
    // characters, as many as a date with time, so nothing behind it moves.
    const std::string laufend = AllgemeineZeileBauen(start, 0, z, kDeutsch);
    const std::string fertig = AllgemeineZeileBauen(start, Zeit(1996, 12, 24, 13, 46, 20), z, kDeutsch);
    EXPECT_EQ(laufend.substr(19, 21), "|***  Abbruch!!  ***|");
    EXPECT_EQ(laufend.size(), fertig.size());
    EXPECT_EQ(Striche(laufend), Striche(fertig));
    // Index 40 is the first character of the duration: two fields of 19 characters and two bars
    // lie before it.
    EXPECT_EQ(laufend.substr(40), fertig.substr(40));
    EXPECT_EQ(AllgemeineZeileLesen(laufend).Ende, kAbbruchMarke);
}

TEST(Logbuchzeilen, UeberMitternacht) {
    const std::string z = AllgemeineZeileBauen(Zeit(1996, 12, 31, 23, 59, 50), Zeit(1997, 1, 1, 0, 0, 20),
                                               Zaehler(30, 1, 12, 30, 0), kDeutsch);
    const AllgemeineZeile f = AllgemeineZeileLesen(z);
    EXPECT_EQ(f.Start, "31.12.1996 23:59:50");
    EXPECT_EQ(f.Ende, "01.01.1997 00:00:20");
}

TEST(Logbuchzeilen, BeispielDerPrivatenZeile) {
    TPrivatEintrag e;
    e.Startzeit = Zeit(1996, 2, 3, 20, 15, 0);
    e.Endzeit = Zeit(1996, 2, 3, 20, 31, 42);
    e.Zaehler = Zaehler(1002, 5, 60, 1008, 0);
    const std::string z = PrivateZeileBauen(e, kDeutsch);
    // Two times with their bars take 40 characters, six numbers of six digits with five bars
    // another 41. The builder leaves out the note; a caller appends it behind a bar of its own.
    EXPECT_EQ(z.size(), 81u);
    EXPECT_EQ(z + "|Recherche",
              "03.02.1996 20:15:00|03.02.1996 20:31:42|001002|000005|000060|001008|000000|000060|Recherche");
    const PrivateZeile f = PrivateZeileLesen(z + "|Recherche");
    EXPECT_EQ(f.Start, "03.02.1996 20:15:00");
    EXPECT_EQ(f.Ende, "03.02.1996 20:31:42");
    EXPECT_EQ(std::vector<int32_t>({f.Zeit, f.Einheiten, f.Telefonkosten, f.Onlinezeit, f.Onlinekosten, f.Gesamtkosten}),
              std::vector<int32_t>({1002, 5, 60, 1008, 0, 60}));
    EXPECT_EQ(f.Bemerkung, "Recherche");
    EXPECT_EQ(PrivateZeileLesen(z).Bemerkung, "");
}

TEST(Logbuchzeilen, KurzeUndFremdeZeilen) {
    const AllgemeineZeile leer = AllgemeineZeileLesen("");
    EXPECT_EQ(leer.Start + leer.Ende + leer.Gesamtkosten, "");
    // The line breaks off inside the units. The reader hands out the piece that is there as it
    // stands and leaves the fields behind it empty.
    const AllgemeineZeile halb = AllgemeineZeileLesen("24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|0000");
    EXPECT_EQ(halb.Dauer, "00:17:26");
    EXPECT_EQ(halb.Einheiten, "0000");
    EXPECT_EQ(halb.Telefonkosten, "");

    // A private line with a word in a number field, and a note right after the fixed part.
    const PrivateZeile p =
        PrivateZeileLesen("03.02.1996 20:15:00|03.02.1996 20:31:42|00x002|000005|000060|001008|000000|000060|a|b");
    // A field that is no number counts as 0 and does not spoil its neighbours, which are still
    // found by their bars.
    EXPECT_EQ(p.Zeit, 0);
    EXPECT_EQ(p.Einheiten, 5);
    EXPECT_EQ(p.Bemerkung, "a|b");
    EXPECT_EQ(PrivateZeileLesen("|").Zeit, 0);
}

// A field wider than its place moves the fields behind it; the readers follow the bars.
TEST(Logbuchzeilen, BreiteFelderWerdenGanzGelesen) {
    const TDateTime start = Zeit(1996, 2, 3, 20, 15, 0);
    // 360000 s are 100 hours, which need nine characters where eight are usual. The end lies five
    // days after the start, yet the duration read back is 100 hours: it comes from the counter,
    // not from the two times.
    const std::string allgemein =
        AllgemeineZeileBauen(start, start + 5, Zaehler(360000, 1234567, 1234567, 360006, 1000000), kDeutsch);
    const AllgemeineZeile a = AllgemeineZeileLesen(allgemein);
    EXPECT_EQ(a.Dauer, "100:00:00");
    EXPECT_EQ(a.Einheiten, "1234567");
    EXPECT_EQ(a.Telefonkosten, "12345,67");
    EXPECT_EQ(a.Onlinezeit, "100:00:06");
    EXPECT_EQ(a.Onlinekosten, "10000,00");
    EXPECT_EQ(a.Gesamtkosten, "22345,67");

    TPrivatEintrag e;
    e.Startzeit = start;
    e.Endzeit = start + 12;
    e.Zaehler = Zaehler(1036800, 7, 84, 1036806, 1500000);
    const std::string privat = PrivateZeileBauen(e, kDeutsch) + "|Notiz | mit Strich";
    const PrivateZeile p = PrivateZeileLesen(privat);
    EXPECT_EQ(std::vector<int32_t>({p.Zeit, p.Einheiten, p.Telefonkosten, p.Onlinezeit, p.Onlinekosten, p.Gesamtkosten}),
              std::vector<int32_t>({1036800, 7, 84, 1036806, 1500000, 1500084}));
    EXPECT_EQ(p.Bemerkung, "Notiz | mit Strich");
    // With four numbers of seven digits the fixed part is 85 characters long, so a cut at 81 would
    // lose its end. The bar inside the note must not be mistaken for the one that ends the fixed
    // part.
    EXPECT_EQ(PrivaterFesterTeil(privat), PrivateZeileBauen(e, kDeutsch));
}

// Only the last field is wider: no bar moves, the line just grows.
TEST(Logbuchzeilen, NurDasLetzteFeldIstBreiter) {
    const TDateTime start = Zeit(1996, 2, 3, 20, 15, 0);
    const AllgemeineZeile a = AllgemeineZeileLesen(
        AllgemeineZeileBauen(start, start, Zaehler(60, 1, 12, 60, 1000000), kDeutsch));
    EXPECT_EQ(a.Onlinekosten, "10000,00");
    EXPECT_EQ(a.Gesamtkosten, "10000,12");

    TPrivatEintrag e;
    e.Startzeit = e.Endzeit = start;
    e.Zaehler = Zaehler(60, 1, 12, 60, 999990);
    const std::string fest = PrivateZeileBauen(e, kDeutsch);
    ASSERT_EQ(fest.size(), 82u);
    for (const std::string& notiz : {std::string(), std::string("|Notiz")}) {
        const PrivateZeile p = PrivateZeileLesen(fest + notiz);
        EXPECT_EQ(p.Onlinekosten, 999990);
        EXPECT_EQ(p.Gesamtkosten, 1000002);
        EXPECT_EQ(p.Bemerkung, notiz.empty() ? "" : "Notiz");
        EXPECT_EQ(PrivaterFesterTeil(fest + notiz), fest);
    }
}

TEST(Logbuchzeilen, FesterTeilFuerDieBemerkung) {
    const std::string fest = "03.02.1996 20:15:00|03.02.1996 20:31:42|001002|000005|000060|001008|000000|000060";
    const std::pair<std::string, std::string> faelle[] = {
        {fest, fest},
        {fest + "|alte Notiz", fest},
        {fest + "|", fest},
        {"", ""},
        {"kurz", "kurz"},
        {std::string(100, 'x'), std::string(81, 'x')},
    };
    // A bar after the last number ends the fixed part and is dropped with the note. Without bars
    // to follow, the first 81 characters are taken, and a shorter line is returned whole.
    for (const auto& [zeile, erwartet] : faelle) EXPECT_EQ(PrivaterFesterTeil(zeile), erwartet) << zeile;
}

}  // namespace
