// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/DatumZeit.h"
#include "core/Formate.h"

// The sign stands before the padding and comes from the whole amount: -5 has a Mark part of zero,
// yet must still print as "-0000,05". The Mark part is padded to four digits but not cut, so
// 1234567 gives "12345,67".
TEST(Formate, PfennigText) {
    const std::pair<int32_t, const char*> faelle[] = {
        {0, "0000,00"}, {5, "0000,05"}, {7, "0000,07"}, {100, "0001,00"},
        {1234, "0012,34"}, {99999, "0999,99"}, {1234567, "12345,67"},
        {-5, "-0000,05"}, {-1234, "-0012,34"},
    };
    for (auto [pfennig, text] : faelle) EXPECT_EQ(PfennigText(pfennig), text) << pfennig;
}

// Hours do not wrap at 24 and may outgrow two digits: 123456 s is 34 h (122400) plus 17 min 36 s,
// and the largest int32_t still prints in full.
TEST(Formate, ZeitText) {
    const std::pair<int32_t, const char*> faelle[] = {
        {0, "00:00:00"},      {59, "00:00:59"},     {3725, "01:02:05"},       {36000, "10:00:00"},
        {86399, "23:59:59"},  {123456, "34:17:36"}, {359999, "99:59:59"},    {360000, "100:00:00"},
        {2147483647, "596523:14:07"},
    };
    for (auto [s, text] : faelle) EXPECT_EQ(ZeitText(s), text) << s;
}

// The width, 6 unless given, counts digits without the sign, so -5 becomes "-000005". Longer
// numbers are not cut.
TEST(Formate, ZahlText) {
    EXPECT_EQ(ZahlText(42), "000042");
    EXPECT_EQ(ZahlText(1234567), "1234567");
    EXPECT_EQ(ZahlText(1, 4), "0001");
    EXPECT_EQ(ZahlText(12345, 4), "12345");
    EXPECT_EQ(ZahlText(-5), "-000005");
    EXPECT_EQ(ZahlText(-1, 4), "-0001");
}

// "/" and ":" in the pattern are placeholders that give way to the Trenner passed in, a trailing
// one included.
TEST(DatumZeit, MusterMitRegionalenTrennern) {
    const TDateTime t = KodiereDatumZeit({1996, 12, 24}, {13, 45, 10});
    const Trenner deutsch{".", ":"};
    EXPECT_EQ(DatumZeitText(t, "dd/mm/yyyy hh:mm:ss", deutsch), "24.12.1996 13:45:10");
    EXPECT_EQ(DatumZeitText(t, "dd/mm/yy", deutsch), "24.12.96");
    EXPECT_EQ(DatumZeitText(t, "hh:mm:ss", deutsch), "13:45:10");
    EXPECT_EQ(DatumZeitText(t, "dd/mm/", deutsch), "24.12.");
    EXPECT_EQ(DatumZeitText(t, "dd/mm/yyyy hh:mm:ss", Trenner{"-", "."}), "24-12-1996 13.45.10");
}

TEST(DatumZeit, TageszahlUndWochentag) {
    EXPECT_DOUBLE_EQ(KodiereDatumZeit({1899, 12, 30}), 0.0);
    EXPECT_DOUBLE_EQ(KodiereDatumZeit({1996, 1, 1}), 35065.0);
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2, and 18 of 24 hours add 0.75.
    EXPECT_DOUBLE_EQ(KodiereDatumZeit({1900, 1, 1}, {18, 0, 0}), 2.75);
    EXPECT_EQ(WochenTag(KodiereDatumZeit({1996, 12, 24})), 3);  // a Tuesday
    EXPECT_EQ(WochenTag(KodiereDatumZeit({2026, 12, 20})), 1);  // a Sunday
    EXPECT_EQ(WochenTag(KodiereDatumZeit({2026, 12, 19})), 7);  // a Saturday
    // The last millisecond of a leap day: rounding while decoding must not carry into 1 March.
    const TDateTime t = KodiereDatumZeit({2024, 2, 29}, {23, 59, 59, 999});
    const Datum d = DekodiereDatum(t);
    const Uhrzeit u = DekodiereUhrzeit(t);
    EXPECT_EQ(d.jahr, 2024);
    EXPECT_EQ(d.monat, 2);
    EXPECT_EQ(d.tag, 29);
    EXPECT_EQ(u.stunde, 23);
    EXPECT_EQ(u.minute, 59);
    EXPECT_EQ(u.sekunde, 59);
    EXPECT_EQ(u.millisekunde, 999);
}

// The separators as the locale's date and time formats give them, flags and widths included.
TEST(DatumZeit, TrennerAusDenFormatenDerRegion) {
    struct Fall {
        const char* datum;
        const char* zeit;
        Trenner erwartet;
    };
    // Composite conversions count by what they expand to, "%F" giving "-" and "%D" giving "/". A
    // lone "%" or an unfinished "%-" at the end falls back to the default.
    const Fall faelle[] = {
        {"%d.%m.%Y", "%H:%M:%S", {".", ":"}},    // de_DE
        {"%m/%d/%y", "%H:%M:%S", {"/", ":"}},    // C
        {"%-d.%-m.%Y", "%H:%M:%S", {".", ":"}},  // flags belong to the conversion
        {"%_d/%02m/%Y", "%H.%M.%S", {"/", "."}},
        {"%e-%Om-%EY", "%I:%M:%S %p", {"-", ":"}},
        {"%F", "%T", {"-", ":"}},
        {"%D", "%r", {"/", ":"}},
        {"%Y%m%d", "%H%M%S", {".", ":"}},        // none to be found
        {"", "", {".", ":"}},
        {"%", "%-", {".", ":"}},
    };
    for (const Fall& f : faelle) {
        const Trenner t = TrennerAusFormaten(f.datum, f.zeit);
        EXPECT_EQ(t.datum, f.erwartet.datum) << f.datum;
        EXPECT_EQ(t.zeit, f.erwartet.zeit) << f.zeit;
    }
    EXPECT_EQ(TrennerAusFormaten(nullptr, nullptr).datum, ".");
}
