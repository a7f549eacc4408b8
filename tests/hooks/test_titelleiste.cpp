// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "tests/hooks/FensterAttrappe.h"
#include "core/Titelleiste.h"

namespace {

// The search resumes one byte behind each hit, so overlapping hits count too: "aa" occurs twice in
// "aaa".
std::size_t Vorkommen(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
    return n;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "ß" is the
// two bytes C3 9F and counts once; the limits in these tests are in characters, so size() would
// give twice the number there.
std::size_t Zeichen(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// Takes a string as the unit because "ß" or "Ä" has two bytes and cannot be repeated by the
// std::string fill constructor. A count of zero or less gives an empty string.
std::string Wiederholt(const std::string& teil, int mal) {
    std::string s;
    for (int i = 0; i < mal; ++i) s += teil;
    return s;
}

// The six counters hold different values, so a mode that picked the wrong one would show. Modes
// outside 1..6 give an empty text, on both edges (0 and 7) as well as far out and negative.
TEST(TitelAnhang, TextJeModus) {
    TZaehler a;
    // Times are in seconds: 754 = 12 * 60 + 34 gives 00:12:34, and 3725 below = 3600 + 2 * 60 + 5
    // gives 01:02:05.
    a.Zeit = 754;
    a.Einheiten = 37;
    // Costs are in hundredths of a DM, padded to four digits before the comma and two behind it:
    // 1234 becomes 0012,34 and 5 becomes 0000,05.
    a.Telefonkosten = 1234;
    a.Onlinezeit = 3725;
    a.Onlinekosten = 5;
    a.Gesamtkosten = 123456;
    const struct {
        int16_t modus;
        const char* text;
    } faelle[] = {
        {1, "   || Verb.Dauer: 00:12:34 ||"},  {2, "   || Einheiten: 000037 ||"},
        {3, "   || Tel.Kosten: 0012,34 DM ||"}, {4, "   || Onlinezeit: 01:02:05 ||"},
        {5, "   || Onl.Kosten: 0000,05 DM ||"}, {6, "   || Ges.Kosten: 1234,56 DM ||"},
        {0, ""}, {7, ""}, {88, ""}, {99, ""}, {-1, ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(TitelAnhang(f.modus, a), f.text) << "Modus " << f.modus;
}

// Six digits are a minimum width, not a limit: a seven-digit count appears in full instead of
// losing a digit.
TEST(TitelAnhang, EinheitenMitMehrAlsSechsStellen) {
    TZaehler a;
    a.Einheiten = 1234567;
    EXPECT_EQ(TitelAnhang(2, a), "   || Einheiten: 1234567 ||");
}

// The separator is exactly three blanks, two bars and one blank. A title with only two blanks
// before the bars, or none behind them, is the window's own and stays whole; a separator right at
// the start leaves an empty title.
TEST(TitelOhneAnhang, SchneidetAmErstenTrenner) {
    const struct {
        const char* titel;
        const char* eigen;
    } faelle[] = {
        {"Editor", "Editor"},
        {"Editor   || Einheiten: 000001 ||", "Editor"},
        {"A   || x   || y", "A"},
        {"   || nur Zähler", ""},
        {"zwei Blanks  || bleibt", "zwei Blanks  || bleibt"},
        {"ohne Blank dahinter   ||x", "ohne Blank dahinter   ||x"},
        {"", ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(TitelOhneAnhang(f.titel), f.eigen) << f.titel;
}

// The maximum counts characters, not bytes: "a€b" cut to 2 keeps four bytes (1 + 3), and "x😀y" cut
// to 2 keeps five (1 + 4). A cut by bytes would leave half a character behind.
TEST(ZeichenKuerzen, SchneidetNachZeichenNieInEinemZeichen) {
    const struct {
        std::string text;
        std::size_t max;
        std::string erwartet;
    } faelle[] = {
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"ab", 5, "ab"},
        {"äöü", 2, "äö"},
        {"a€b", 2, "a€"},
        {"x😀y", 2, "x😀"},
        {"abc", 0, ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(ZeichenKuerzen(f.text, f.max), f.erwartet) << f.text;
}

TEST(TitelZusammensetzen, ErsetztAltenTextUndHaeltGrenze) {
    TZaehler a;
    a.Zeit = 5;
    // The old text is cut off before the new one is appended, even though it came from another
    // mode. With mode 88 nothing is appended, so only the cut remains.
    EXPECT_EQ(TitelZusammensetzen("Brief   || Einheiten: 000001 ||", 1, a), "Brief   || Verb.Dauer: 00:00:05 ||");
    EXPECT_EQ(TitelZusammensetzen("Brief   || Einheiten: 000001 ||", 88, a), "Brief");

    // The length limit applies to the joined title and cuts from its end: 300 characters already
    // exceed 255, so the counter text is lost entirely and 255 "ß" (510 bytes) remain.
    const std::string lang = Wiederholt("ß", 300);
    const std::string t = TitelZusammensetzen(lang, 1, a);
    EXPECT_EQ(Zeichen(t), kTitelGrenze);
    EXPECT_EQ(t, Wiederholt("ß", 255));
}

struct TitelTest : ::testing::Test {
    FensterAttrappe fs;
    Messzustand z;
    Titelanzeige anzeige{fs, z};
    void SetUp() override {
        z.AnzeigeModus = 2;
        z.Aktuell.Einheiten = 37;
    }
};

TEST_F(TitelTest, AolFensterBekommtEinheitenUndGleicherTextWirdNichtNeuGesetzt) {
    const FensterHandle aol = fs.Neu("America Online", "AOL Frame25");
    const FensterHandle andere = fs.Neu("Editor");
    // Another window is active on purpose: the AOL window must be found without having the focus.
    fs.aktiv = andere;

    anzeige.TitelAOLFenster();
    EXPECT_EQ(fs.Titel(aol), "America Online   || Einheiten: 000037 ||");
    EXPECT_EQ(fs[aol].gesetzt, 1);

    // With the counter unchanged the new title equals the present one, so the write count must
    // stay at 1.
    anzeige.TitelAOLFenster();
    EXPECT_EQ(fs[aol].gesetzt, 1);

    z.Aktuell.Einheiten = 38;
    anzeige.TitelAOLFenster();
    EXPECT_EQ(fs.Titel(aol), "America Online   || Einheiten: 000038 ||");
    EXPECT_EQ(fs[aol].gesetzt, 2);
    EXPECT_EQ(fs.Titel(andere), "Editor");  // the AOL target leaves the active window alone
    EXPECT_EQ(anzeige.LetztesFenster(), kKeinFenster);
}

// An active window is no substitute for a missing AOL window: it must not even be touched.
TEST_F(TitelTest, OhneAolFensterGeschiehtNichts) {
    fs.aktiv = fs.Neu("Editor");
    anzeige.TitelAOLFenster();
    EXPECT_TRUE(fs.angefasst.empty());
}

TEST_F(TitelTest, AolFensterAusserhalbDerModiZeigtNurEigenenTitel) {
    // The window starts with a counter text that this display never wrote. It is removed all the
    // same, since the cut goes by the separator in the title and not by a record of earlier
    // writes.
    const FensterHandle aol = fs.Neu("America Online   || Einheiten: 000037 ||", "AOL Frame25");
    z.AnzeigeModus = 99;
    anzeige.TitelAOLFenster();
    EXPECT_EQ(fs.Titel(aol), "America Online");
    z.AnzeigeModus = 3;
    z.Aktuell.Telefonkosten = 48;
    anzeige.TitelAOLFenster();
    EXPECT_EQ(fs.Titel(aol), "America Online   || Tel.Kosten: 0000,48 DM ||");
}

TEST_F(TitelTest, FokusWechselGibtAltemFensterSeinenTitelZurueck) {
    const FensterHandle a = fs.Neu("Fenster A"), b = fs.Neu("Fenster B");
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Fenster A   || Einheiten: 000037 ||");
    EXPECT_EQ(fs.Titel(b), "Fenster B");

    anzeige.TitelAktFenster();  // same window, same text: not set again
    EXPECT_EQ(fs[a].gesetzt, 1);

    // A focus change does two things in one call: the window remembered from the last call loses
    // the text, and the new one gets it and is remembered in turn.
    fs.aktiv = b;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Fenster A");
    EXPECT_EQ(fs.Titel(b), "Fenster B   || Einheiten: 000037 ||");
    EXPECT_EQ(anzeige.LetztesFenster(), b);

    fs.aktiv = a;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Fenster A   || Einheiten: 000037 ||");
    EXPECT_EQ(fs.Titel(b), "Fenster B");
}

TEST_F(TitelTest, EigenesFensterBekommtNichtsUndVorigesWirdFrei) {
    const FensterHandle a = fs.Neu("Fenster A");
    const FensterHandle eigen = fs.Neu("AOL-Kostrix   V 1.2");
    fs.EigenesFensterSetzen(eigen);

    fs.aktiv = a;
    anzeige.TitelAktFenster();
    fs.aktiv = eigen;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Fenster A");
    EXPECT_EQ(fs.Titel(eigen), "AOL-Kostrix   V 1.2");
    // The own window is remembered as the last one although it gets no text; the previous window
    // has been released by then.
    EXPECT_EQ(anzeige.LetztesFenster(), eigen);

    fs.aktiv = a;  // leaving the own window: its title carries no text and stays untouched
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs[eigen].gesetzt, 0);
    EXPECT_EQ(fs.Titel(a), "Fenster A   || Einheiten: 000037 ||");
}

TEST_F(TitelTest, ModusAusserhalbEntferntTextBisZurNaechstenAnzeige) {
    const FensterHandle a = fs.Neu("Fenster A");
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    z.AnzeigeModus = 88;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Fenster A");
    anzeige.TitelAktFenster();
    // Two writes in all: one added the text, one removed it. The repeated call in mode 88 finds
    // nothing to change.
    EXPECT_EQ(fs[a].gesetzt, 2);
    z.AnzeigeModus = 1;
    z.Aktuell.Zeit = 754;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Fenster A   || Verb.Dauer: 00:12:34 ||");
}

TEST_F(TitelTest, AlterZaehlertextWirdErsetztNichtVerdoppelt) {
    // Two counter texts in a row: the cut at the first separator removes both, so leftovers do not
    // pile up.
    const FensterHandle a = fs.Neu("Brief.txt   || Verb.Dauer: 00:00:05 ||   || Einheiten: 000001 ||");
    fs.aktiv = a;
    z.AnzeigeModus = 6;
    z.Aktuell.Gesamtkosten = 250;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Brief.txt   || Ges.Kosten: 0002,50 DM ||");
    EXPECT_EQ(Vorkommen(fs.Titel(a), TitelTrenner), 1u);
}

TEST_F(TitelTest, GeschlossenesVorigesFensterWirdNichtAngefasst) {
    const FensterHandle a = fs.Neu("Fenster A"), b = fs.Neu("Fenster B");
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    fs.Schliessen(a);
    // Clears the record of the first call, so that the count below covers only the focus change
    // away from the closed window, which is still remembered as the last one.
    fs.angefasst.clear();
    fs.aktiv = b;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(b), "Fenster B   || Einheiten: 000037 ||");
    EXPECT_EQ(std::count(fs.angefasst.begin(), fs.angefasst.end(), a), 0);
}

// Without an active window the previous one must still be given back, and the memory is reset so
// that a later call does not restore it again.
TEST_F(TitelTest, KeinAktivesFensterStelltNurDasVorigeWiederHer) {
    const FensterHandle a = fs.Neu("Fenster A");
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    fs.aktiv = kKeinFenster;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), "Fenster A");
    EXPECT_EQ(anzeige.LetztesFenster(), kKeinFenster);
}

TEST_F(TitelTest, UnlesbarerTitelWirdNichtUeberschrieben) {
    const FensterHandle a = fs.Neu("Fenster A");
    // A failed read must not pass for an empty title: the counter text alone would then replace
    // the window's real name.
    fs[a].lesbar = false;
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs[a].gesetzt, 0);
    EXPECT_EQ(fs.Titel(a), "Fenster A");
}

TEST_F(TitelTest, LangerTitelWirdNach199ZeichenGelesen) {
    const std::string eigen = Wiederholt("Ä", 250);
    const FensterHandle a = fs.Neu(eigen);
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), Wiederholt("Ä", 199) + "   || Einheiten: 000037 ||");
    // Our text lies behind the read limit: it is found all the same, neither doubled nor set again.
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), Wiederholt("Ä", 199) + "   || Einheiten: 000037 ||");
    EXPECT_EQ(fs[a].gesetzt, 1);

    z.AnzeigeModus = 99;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), Wiederholt("Ä", 199));
    z.AnzeigeModus = 2;
    anzeige.TitelAktFenster();
    // The third write: text added, text removed in mode 99, text added again.
    EXPECT_EQ(fs[a].gesetzt, 3);

    // Losing the focus gives it the 199 characters back, without the text.
    const FensterHandle b = fs.Neu(Wiederholt("b", 230));
    fs.aktiv = b;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(a), Wiederholt("Ä", 199));
    EXPECT_EQ(fs.Titel(b), Wiederholt("b", 199) + "   || Einheiten: 000037 ||");

    // A long title that never carried our text keeps its whole length when the focus leaves it.
    const FensterHandle c = fs.Neu(Wiederholt("c", 230));
    fs.aktiv = c;
    anzeige.TitelAktFenster();
    // The mode changes before the focus does, so "c" is stripped on leaving while "b" gets no new
    // text. Characters beyond the 199 that were cut when the text was added do not come back.
    z.AnzeigeModus = 88;
    fs.aktiv = b;
    anzeige.TitelAktFenster();
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    EXPECT_EQ(fs.Titel(b), Wiederholt("b", 199));
    EXPECT_EQ(fs.Titel(c), Wiederholt("c", 199));  // it did carry the text while active
    const FensterHandle d = fs.Neu(Wiederholt("d", 230));
    fs.aktiv = d;
    anzeige.TitelAktFenster();  // mode 88: nothing appended
    fs.aktiv = a;
    anzeige.TitelAktFenster();
    // Writing back the title as read would shorten it from 230 to 199 characters, so a window
    // without the text must not be written at all.
    EXPECT_EQ(fs.Titel(d), Wiederholt("d", 230));
    EXPECT_EQ(fs[d].gesetzt, 0);
}

TEST_F(TitelTest, AolFensterMitLangemTitel) {
    const FensterHandle aol = fs.Neu("AOL " + std::string(240, '-'), "AOL Frame25");
    anzeige.TitelAOLFenster();
    anzeige.TitelAOLFenster();
    // "AOL " takes 4 of the 199 characters read, which leaves 195 dashes. The second call
    // recognises its own text behind them and does not write again.
    EXPECT_EQ(fs.Titel(aol), "AOL " + std::string(195, '-') + "   || Einheiten: 000037 ||");
    EXPECT_EQ(fs[aol].gesetzt, 1);
    z.AnzeigeModus = 88;
    anzeige.TitelAOLFenster();
    EXPECT_EQ(fs.Titel(aol), "AOL " + std::string(195, '-'));
}

// At the program's end every window still carrying the meter's text gets its own title back;
// windows it stripped already, windows closed since and windows it never wrote are not touched.
TEST_F(TitelTest, AmEndeBekommtJedesBeschriebeneFensterSeinenTitelZurueck) {
    const FensterHandle aol = fs.Neu("America Online", "AOL Frame25");
    const FensterHandle a = fs.Neu("Editor");
    const FensterHandle b = fs.Neu("Brief");
    const FensterHandle weg = fs.Neu("Rechner");
    const FensterHandle selbst = fs.Neu("Notizen");
    // Contains the separator but was never written by the display: giving titles back must go by
    // the windows written, not by a search for the separator.
    const FensterHandle fremd = fs.Neu("Fremd   || nicht von uns");
    anzeige.TitelAOLFenster();
    // Each step strips the window before it, so after the loop only "b", the last one, and the AOL
    // window, which the focus does not affect, still carry the text.
    for (const FensterHandle h : {a, weg, selbst, b}) {
        fs.aktiv = h;
        anzeige.TitelAktFenster();
    }
    fs.Schliessen(weg);
    fs[selbst].titel = "Notizen (geändert)";  // retitled itself after the meter wrote it
    ASSERT_EQ(fs.Titel(b), "Brief   || Einheiten: 000037 ||");
    ASSERT_EQ(fs.Titel(a), "Editor");  // stripped when the focus moved on
    // Both windows have been written before, so the counts are kept and compared: only a further
    // write would be wrong.
    const int aGesetzt = fs[a].gesetzt, selbstGesetzt = fs[selbst].gesetzt;

    fs.angefasst.clear();
    anzeige.TitelZuruecknehmen();
    EXPECT_EQ(fs.Titel(aol), "America Online");
    EXPECT_EQ(fs.Titel(b), "Brief");
    EXPECT_EQ(fs.Titel(selbst), "Notizen (geändert)");
    EXPECT_EQ(fs[a].gesetzt, aGesetzt);
    EXPECT_EQ(fs[selbst].gesetzt, selbstGesetzt);
    EXPECT_EQ(fs.Titel(fremd), "Fremd   || nicht von uns");
    for (const FensterHandle h : {a, weg, fremd})
        EXPECT_EQ(std::count(fs.angefasst.begin(), fs.angefasst.end(), h), 0) << h;

    fs.angefasst.clear();
    // The first call must also forget the windows it restored, otherwise this one would touch them
    // again.
    anzeige.TitelZuruecknehmen();  // nothing left to give back
    EXPECT_TRUE(fs.angefasst.empty());
}

// A mode outside 1..6 has already taken the text away: nothing is left to give back.
TEST_F(TitelTest, AmEndeNichtsZurueckOhneText) {
    const FensterHandle aol = fs.Neu("America Online", "AOL Frame25");
    anzeige.TitelAOLFenster();
    z.AnzeigeModus = 88;
    anzeige.TitelAOLFenster();
    ASSERT_EQ(fs.Titel(aol), "America Online");
    fs.angefasst.clear();
    anzeige.TitelZuruecknehmen();
    EXPECT_TRUE(fs.angefasst.empty());
}

// The smallest 32-bit value has no positive counterpart in 32 bits, so formatting must not simply
// negate it. Its text has 36 characters; with the 199 read from the title that makes 235, so the
// limit of 255 cuts nothing off.
TEST(TitelGrenzen, LaengsterAnhangBleibtUnter255) {
    TZaehler a;
    a.Telefonkosten = INT32_MIN;
    const std::string t = TitelZusammensetzen(std::string(kTitelLeseGrenze, 'x'), 3, a);
    EXPECT_EQ(t, std::string(199, 'x') + "   || Tel.Kosten: -21474836,48 DM ||");
}

}  // namespace
