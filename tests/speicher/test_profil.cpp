// SPDX-License-Identifier: GPL-3.0-or-later
// The profile-file layer: the Windows reading rules, writes that keep the rest of the file, the
// two encodings and line ends, and the atomic replacement.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <climits>
#include <functional>
#include <tuple>

#include "core/Profil.h"
#include "core/Zeichensatz.h"
#include "core/Speicher.h"
#include "tests/speicher/Testverzeichnis.h"

namespace {

// Checks the profile-file layer first in memory, then on disk. The memory tests parse literal
// text, read or write by section and key, and compare values or the exact bytes of the resulting
// text, mostly from tables of cases. The Speichern tests load and save inside a Testverzeichnis,
// and several count its entries to show that no temporary file remains. No test depends on
// another, but the one for the full disk changes the signal handling and file size limit of the
// whole process and has to put both back.
struct Lesefall {
    const char* abschnitt;
    const char* schluessel;
    const char* erwartet;  // nullptr: the default
};

TEST(Profil, Leseregeln) {
    // The text packs the odd forms into one file: a key before the first section, blanks around
    // names and values, paired and unpaired quotes, doubled keys and sections, and a section name
    // that itself contains a bracket.
    const Profil p = Profil::AusText(
        "; Kommentar vor allem\r\n"
        "vorab=1\r\n"
        "[Programm]\r\n"
        "  PositionX =  120  \r\n"
        "\tText1 = \"  in Anfuehrungszeichen  \"\r\n"
        "Text2='einfach'\r\n"
        "Text3=\"gemischt'\r\n"
        "Text4=\"\r\n"
        "Text5=''\r\n"
        "Semikolon=a ; kein Kommentar\r\n"
        "  ;Versteckt=1\r\n"
        "Doppelt=erster\r\n"
        "DOPPELT=zweiter\r\n"
        "Leer=\r\n"
        "OhneGleich\r\n"
        "[ Zweiter ]   \r\n"
        "a=b=c\r\n"
        " = ohne Namen\r\n"
        "[Klammer]x] Rest\r\n"
        "k=v\r\n"
        "[offen\r\n"
        "[PROGRAMM]\r\n"
        "PositionX=999\r\n"
        "NurImZweiten=da\r\n");
    // Names match without regard to case. Blanks around a value go, but those inside a matching
    // pair of quotes stay; quotes that do not pair up are part of the value. A section name runs
    // to the last closing bracket of its line, hence "Klammer]x".
    const Lesefall faelle[] = {
        {"PROGRAMM", "positionx", "120"},
        {"programm", "Text1", "  in Anfuehrungszeichen  "},
        {"Programm", "TEXT2", "einfach"},
        {"Programm", "Text3", "\"gemischt'"},
        {"Programm", "Text4", "\""},
        {"Programm", "Text5", ""},
        {"Programm", "Semikolon", "a ; kein Kommentar"},
        {"Programm", "Versteckt", nullptr},
        {"Programm", ";Versteckt", nullptr},
        {"Programm", "Doppelt", "erster"},
        {"Programm", "Leer", ""},
        {"Programm", "OhneGleich", nullptr},
        {"Programm", "NurImZweiten", nullptr},  // only the first of a doubled section is read
        {"Programm", "vorab", nullptr},
        {"zweiter", "A", "b=c"},
        {"Zweiter", "", "ohne Namen"},
        {"Klammer]x", "k", "v"},
        {"Klammer", "k", nullptr},
        {"Fehlt", "PositionX", nullptr},
    };
    // The default is a text that occurs nowhere in the file, so a missing key can be told from an
    // empty value: Leer and Text5 give "", OhneGleich gives the default.
    for (const auto& f : faelle)
        EXPECT_EQ(p.TextLesen(f.abschnitt, f.schluessel, "<vorgabe>"), f.erwartet ? f.erwartet : "<vorgabe>")
            << f.abschnitt << "/" << f.schluessel;
}

TEST(Profil, ZahlenUndFlags) {
    // Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is -1, while a decimal has to fit the
    // signed range. A minus may stand before $ but not before 0x. No valid row expects 12, so a 12
    // can come only from the default.
    const std::pair<const char*, int32_t> zahlen[] = {
        {"30", 30},          {"$1E", 30},          {"0x1E", 30},         {"0X1e", 30},
        {"-5", -5},          {"+7", 7},            {"0007", 7},          {"-$1E", -30},
        {"$FFFFFFFF", -1},   {"$7fffffff", INT32_MAX}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"'17'", 17},        {"  42  ", 42},
        // not numbers: the default
        {"", 12},            {"Zwölf", 12},        {"12a", 12},          {"1 2", 12},
        {"$", 12},           {"0x", 12},           {"0x-1", 12},         {"-0x1E", 12},
        {"$1G", 12},         {"$100000000", 12},   {"2147483648", 12},   {"-2147483649", 12},
        {"+", 12},           {"1.5", 12},          {"99999999999999999999", 12},
    };
    std::string text = "[ALLGEMEIN]\n";
    for (size_t i = 0; i < std::size(zahlen); ++i) text += "k" + std::to_string(i) + "=" + zahlen[i].first + "\n";
    const Profil p = Profil::AusText(text);
    for (size_t i = 0; i < std::size(zahlen); ++i)
        EXPECT_EQ(p.ZahlLesen("ALLGEMEIN", "k" + std::to_string(i), 12), zahlen[i].second) << '"' << zahlen[i].first << '"';
    // The default is returned as given, a negative one too.
    EXPECT_EQ(p.ZahlLesen("ALLGEMEIN", "fehlt", -3), -3);

    // A flag is read as a number first: anything but 0 is true, also -1 and $10. A word such as
    // "ja" is no number and leaves the default.
    const Profil f = Profil::AusText("[P]\nZwei=2\nNull=0\nMinus=-1\nWort=ja\nLeer=\nHex=$10\n");
    // Numbers are tried against the opposite default, so the result must come from the file.
    // Values that are no number are tried with both defaults, to show that the result follows
    // them.
    const std::tuple<const char*, bool, bool> flags[] = {
        // key, default, expected
        {"Zwei", false, true}, {"Null", true, false}, {"Minus", false, true}, {"Hex", false, true},
        {"Wort", true, true},  {"Wort", false, false}, {"Leer", true, true},  {"Leer", false, false},
        {"Fehlt", true, true}, {"Fehlt", false, false},
    };
    for (auto [schluessel, vorgabe, erwartet] : flags)
        EXPECT_EQ(f.FlagLesen("P", schluessel, vorgabe), erwartet) << schluessel << " " << vorgabe;
}

TEST(Profil, LeseGrenzeVon255Zeichen) {
    const std::string lang(300, 'a');
    std::string umlaute;
    // An umlaut takes two bytes in UTF-8. This shows that the limit counts characters: 255 of them
    // come back as 510 bytes, and none is cut in half.
    for (int i = 0; i < 300; ++i) umlaute += "ä";
    const Profil utf8 = Profil::AusText("[A]\nlang=" + lang + "\numlaute=" + umlaute + "\n");
    EXPECT_EQ(utf8.TextLesen("A", "lang", ""), std::string(255, 'a'));
    const std::string gelesen = utf8.TextLesen("A", "umlaute", "");
    EXPECT_EQ(Utf8Laenge(gelesen), 255u);
    EXPECT_EQ(gelesen.size(), 510u);

    // Here an umlaut is a single byte in the file. The limit still applies to characters, and the
    // value is handed out as UTF-8, so the result is the same 510 bytes.
    const Profil cp1252 = Profil::AusText("[A]\numlaute=" + std::string(300, '\xE4') + "\n");
    ASSERT_EQ(cp1252.kodierung(), Profil::Kodierung::Windows1252);
    EXPECT_EQ(cp1252.TextLesen("A", "umlaute", ""), umlaute.substr(0, 510));
}

// One write and its exact effect: the text before is parsed, the function changes the profile, and
// the whole text after must match byte for byte. The name labels a failure.
struct Schreibfall {
    const char* name;
    const char* vorher;
    std::function<void(Profil&)> schreiben;
    const char* nachher;
};

TEST(Profil, SchreibenLaesstDenRestStehen) {
    const Schreibfall faelle[] = {
        {"vorhandener Wert ersetzt, Schreibweise des Namens bleibt",
         "; Kopf\r\n[GESAMT]\r\n  zeit = 5 \r\nEinheiten=2\r\n",
         [](Profil& p) { p.ZahlSchreiben("gesamt", "ZEIT", 7); },
         "; Kopf\r\n[GESAMT]\r\nzeit=7\r\nEinheiten=2\r\n"},
        {"gleicher Wert laesst die Zeile wie sie war",
         "[GESAMT]\r\n  Zeit = 5 \r\n",
         [](Profil& p) { p.ZahlSchreiben("GESAMT", "Zeit", 5); },
         "[GESAMT]\r\n  Zeit = 5 \r\n"},
        {"neuer Schluessel nach dem letzten, vor Leerzeilen und Kommentaren",
         "[A]\r\nx=1\r\n; zu B\r\n\r\n[B]\r\ny=2\r\n",
         [](Profil& p) { p.TextSchreiben("A", "neu", "wert"); },
         "[A]\r\nx=1\r\nneu=wert\r\n; zu B\r\n\r\n[B]\r\ny=2\r\n"},
        {"neuer Schluessel in einem leeren Abschnitt direkt nach dem Kopf",
         "[A]\r\n\r\n[B]\r\n",
         [](Profil& p) { p.TextSchreiben("A", "k", "v"); },
         "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        {"neuer Abschnitt am Ende direkt nach der letzten Zeile, letzte Zeile ohne Zeilenende",
         "[A]\r\nx=1",
         [](Profil& p) { p.TextSchreiben("NEU", "k", "v"); },
         "[A]\r\nx=1\r\n[NEU]\r\nk=v\r\n"},
        {"doppelter Schluessel: der erste wird geschrieben",
         "[A]\nk=1\nK=2\n",
         [](Profil& p) { p.ZahlSchreiben("A", "k", 9); },
         "[A]\nk=9\nK=2\n"},
        {"doppelter Abschnitt: neuer Schluessel in den ersten",
         "[A]\nx=1\n[a]\ny=2\n",
         [](Profil& p) { p.ZahlSchreiben("A", "y", 3); },
         "[A]\nx=1\ny=3\n[a]\ny=2\n"},
        {"Abschnitt loeschen nimmt Kopf und alle Zeilen, auch doppelte",
         "; oben\n[LOGBUCH]\n0001=a\n; notiz\n\n[X]\nk=v\n[logbuch]\n0002=b\n",
         [](Profil& p) { p.AbschnittLoeschen("Logbuch"); },
         "; oben\n[X]\nk=v\n"},
        {"geloescht und neu geschrieben: am Ende",
         "[LOGBUCH]\n0001=a\n[X]\nk=v\n",
         [](Profil& p) {
             // Deleting takes the section's place in the file along with its lines, so the write
             // that follows starts a new section behind [X].
             p.AbschnittLoeschen("LOGBUCH");
             p.TextSchreiben("LOGBUCH", "0000", "z");
         },
         "[X]\nk=v\n[LOGBUCH]\n0000=z\n"},
        {"LF bleibt LF",
         "[A]\nx=1\n",
         [](Profil& p) { p.TextSchreiben("B", "y", "2"); },
         "[A]\nx=1\n[B]\ny=2\n"},
        {"neue Datei: CRLF, Abschnitte ohne Leerzeilen dazwischen",
         "",
         [](Profil& p) {
             // AKTUELL is written again after GESAMT has been added; its second key must go back
             // into the first section and not to the end. An empty text has no line end to copy,
             // so CRLF is used.
             p.ZahlSchreiben("AKTUELL", "Zeit", 0);
             p.ZahlSchreiben("GESAMT", "Zeit", 1);
             p.ZahlSchreiben("AKTUELL", "Einheiten", 2);
         },
         "[AKTUELL]\r\nZeit=0\r\nEinheiten=2\r\n[GESAMT]\r\nZeit=1\r\n"},
        {"Zeilenumbrueche im Wert werden Leerzeichen",
         "[A]\n",
         [](Profil& p) { p.TextSchreiben("A", "b", "eins\r\nzwei\n[C]"); },
         "[A]\nb=eins  zwei [C]\n"},
        {"CR allein beendet eine Zeile: Wert ersetzt, kein zweiter Abschnitt",
         "[A]\rx=1\ry=2\r",
         [](Profil& p) { p.ZahlSchreiben("A", "x", 5); },
         "[A]\rx=5\ry=2\r"},
        {"CR-Datei: neue Zeilen mit CR",
         "[A]\rx=1\r",
         [](Profil& p) {
             // The first write adds a line to an existing section, the second a whole section.
             // Both take over the lone CR of the file.
             p.ZahlSchreiben("A", "z", 3);
             p.ZahlSchreiben("B", "k", 4);
         },
         "[A]\rx=1\rz=3\r[B]\rk=4\r"},
        {"CR, LF und CRLF gemischt",
         "[A]\r\nx=1\ry=2\n\r\r\n[B]\rk=v",
         [](Profil& p) {
             // A replaced line keeps the line end it had, LF for y, and the last line stays
             // without one because it had none.
             p.ZahlSchreiben("A", "y", 7);
             p.ZahlSchreiben("B", "k", 8);
         },
         "[A]\r\nx=1\ry=7\n\r\r\n[B]\rk=8"},
        {"Byte-Order-Mark bleibt",
         "\xEF\xBB\xBF[A]\r\nx=1\r\n",
         [](Profil& p) { p.ZahlSchreiben("A", "x", 2); },
         "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
    };
    // Every case gets a profile of its own, so no write carries over into the next.
    for (const auto& f : faelle) {
        Profil p = Profil::AusText(f.vorher);
        f.schreiben(p);
        EXPECT_EQ(p.Text(), f.nachher) << f.name;
        // What the layer holds in memory is what a fresh read of its text gives.
        EXPECT_EQ(Profil::AusText(p.Text()).Text(), p.Text()) << f.name;
    }
}

// A key is found again at later saves without walking its section; lines inserted in front of
// it (a new key in an earlier section) move it, and the first of a doubled key still wins.
TEST(Profil, SchluesselNachVerschobenenZeilen) {
    Profil p = Profil::AusText("[S1]\r\nx=1\r\n[S2]\r\nA=1\r\nB=2\r\na=3\r\n");
    // Both keys are looked up before any line moves, so that the later reads meet positions that
    // have shifted since.
    EXPECT_EQ(p.TextLesen("S2", "A", "-"), "1");
    EXPECT_EQ(p.TextLesen("S2", "B", "-"), "2");
    // The new line in S1 pushes all of S2 down by one. The next read must still find A=1 and not
    // the line a=3, which matches the same name.
    p.TextSchreiben("S1", "y", "2");
    EXPECT_EQ(p.TextLesen("S2", "a", "-"), "1");
    p.TextSchreiben("S1", "z", "3");
    p.TextSchreiben("S1", "w", "4");
    EXPECT_EQ(p.TextLesen("S2", "B", "-"), "2");
    p.TextSchreiben("S2", "A", "9");
    // A new key goes behind the last key of its section, here a=3, and the doubled key stays as it
    // is.
    p.TextSchreiben("S2", "C", "5");
    EXPECT_EQ(p.TextLesen("S2", "A", "-"), "9");
    EXPECT_EQ(p.TextLesen("S2", "C", "-"), "5");
    // The header and four keys go at once, so S2 now moves up by five lines, the opposite
    // direction of the inserts before.
    p.AbschnittLoeschen("S1");
    EXPECT_EQ(p.TextLesen("S1", "x", "-"), "-");
    p.TextSchreiben("S1", "x", "7");  // the section anew, at the end
    EXPECT_EQ(p.TextLesen("S1", "x", "-"), "7");
    // The text shows both effects together: the first A was changed while a=3 was left alone, and
    // S1 came back behind S2 with nothing of its old keys.
    EXPECT_EQ(p.Text(), "[S2]\r\nA=9\r\nB=2\r\na=3\r\nC=5\r\n[S1]\r\nx=7\r\n");
}

TEST(Profil, GeschriebenesWirdGelesen) {
    Profil p = Profil::AusText("[A]\nx=1\n");
    p.TextSchreiben("A", "x", "neu");
    p.ZahlSchreiben("B", "n", -42);
    p.FlagSchreiben("B", "f", true);
    p.AbschnittLoeschen("C");  // erasing what is not there changes nothing
    // The changed profile and a fresh parse of its text are asked the same questions, so a value
    // that is right in memory but written wrongly shows up.
    const Profil q = Profil::AusText(p.Text());
    for (const Profil* r : {static_cast<const Profil*>(&p), &q}) {
        EXPECT_EQ(r->TextLesen("A", "x", ""), "neu");
        EXPECT_EQ(r->ZahlLesen("B", "n", 0), -42);
        EXPECT_TRUE(r->FlagLesen("B", "f", false));
    }
    p.AbschnittLoeschen("A");
    EXPECT_EQ(p.TextLesen("A", "x", "weg"), "weg");
}

TEST(Profil, UnveraenderteDateienBleibenByteGleich) {
    // The cases include lines that are no valid entries, mixed line ends, a byte-order mark and
    // bytes that are no UTF-8. Parsing has to keep what it cannot interpret, or a save would
    // destroy it.
    const std::string faelle[] = {
        "",
        "\r\n\r\n",
        "[A]",
        "[A]\r\nx=1\nmixed\r\n;c\n",
        "ohne Abschnitt\n=\n[\n]\n[]\n",
        "\xEF\xBB\xBF[A]\n",
        "[A]\nname=M\xFCller\n\x80\x81\x8D\xFF\n",
        "[A]\r\r\nx=1\r",
    };
    for (const auto& text : faelle) EXPECT_EQ(Profil::AusText(text).Text(), text);
}

TEST(Profil, Windows1252) {
    Profil p = Profil::AusText("[A]\r\nname=M\xFC" "ller\r\n; \xC4nderung \x80\r\n");
    // A lone FC byte is not valid UTF-8, and that decides the encoding of the whole file. Values
    // are still read and written as UTF-8 by the caller.
    ASSERT_EQ(p.kodierung(), Profil::Kodierung::Windows1252);
    EXPECT_EQ(p.TextLesen("A", "name", ""), "Müller");
    p.TextSchreiben("A", "neu", "Größe 5€ “x” Ω");
    // The euro sign and the curly quotes have places in Windows-1252 (80, 93, 94); the omega has
    // none and becomes a question mark. The literal is split after DF because the e behind it
    // would otherwise be read as a further hex digit.
    EXPECT_EQ(p.Text(), "[A]\r\nname=M\xFC" "ller\r\nneu=Gr\xF6\xDF" "e 5\x80 \x93x\x94 ?\r\n; \xC4nderung \x80\r\n");
    // The replacement is final: a later read gives the question mark, not the omega.
    EXPECT_EQ(Profil::AusText(p.Text()).TextLesen("A", "neu", ""), "Größe 5€ “x” ?");

    // The bytes Windows-1252 leaves unassigned survive a round trip.
    const Profil q = Profil::AusText("[A]\nx=\x81\x8D\n");
    const std::string gelesen = q.TextLesen("A", "x", "");
    // The E4 byte makes this second file Windows-1252 too, so the text read from the first is
    // converted back to single bytes on writing.
    Profil r = Profil::AusText("[A]\nx=\xE4\n");
    r.TextSchreiben("A", "x", gelesen);
    EXPECT_EQ(r.Text(), "[A]\nx=\x81\x8D\n");
}

TEST(Profil, Utf8BleibtGueltig) {
    Profil p = Profil::AusText("[A]\nname=Müller\n");
    ASSERT_EQ(p.kodierung(), Profil::Kodierung::Utf8);
    // A stray Windows-1252 byte in what is written must not turn the file into Windows-1252.
    p.TextSchreiben("A", "neu", "K\xE4se Ω");
    // The lone E4 byte is taken as the umlaut it means in Windows-1252 and written as UTF-8. The
    // omega beside it stays, since this file can hold it.
    EXPECT_EQ(p.Text(), "[A]\nname=Müller\nneu=Käse Ω\n");
    EXPECT_TRUE(IstUtf8(p.Text()));
}

TEST(Profil, ZahlAusTextGrenzfaelle) {
    int32_t z = 0;
    // The magnitude 80000000 hex is 2147483648, one more than the largest int32_t, but with the
    // minus it is exactly the smallest.
    EXPECT_TRUE(ZahlAusText("-$80000000", z));
    EXPECT_EQ(z, INT32_MIN);
    EXPECT_TRUE(ZahlAusText("$00000000001", z));  // leading zeros do not count against the width
    EXPECT_EQ(z, 1);
    EXPECT_FALSE(ZahlAusText(" 1", z));  // blanks are the reader's business, not the number's
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST(Speichern, ErsetztDieDateiUndBehaeltIhreRechte) {
    Testverzeichnis v;
    const std::string pfad = v.Datei("TARIMET.INI");
    // No file exists yet. Loading gives an empty profile, and the save creates the file.
    Profil neu = Profil::Laden(pfad);
    neu.ZahlSchreiben("GESAMT", "Zeit", 1);
    neu.Speichern();
    EXPECT_EQ(DateiLesen(pfad), "[GESAMT]\r\nZeit=1\r\n");

    // The save puts a new file in place of the old one, so the mode would be lost if it were not
    // carried over. It is set with chmod because that does not depend on the umask.
    ASSERT_EQ(::chmod(pfad.c_str(), 0640), 0);
    Profil p = Profil::Laden(pfad);
    p.ZahlSchreiben("GESAMT", "Zeit", 2);
    p.Speichern();
    EXPECT_EQ(DateiLesen(pfad), "[GESAMT]\r\nZeit=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    // The mask drops the bits for the file type and leaves the permissions with the three special
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(v.Anzahl(), 1);  // no temporary file left
}

// What a save killed half way left behind goes with the next save; other files stay.
TEST(Speichern, RaeumtVerwaisteTemporaereDateienAuf) {
    Testverzeichnis v;
    // The parent process is alive while the test runs, so a temporary file with its process number
    // may still be in use and has to stay.
    const std::string lebend = ".TARIMET.INI." + std::to_string(::getppid()) + ".3.tmp";
    // Of the four names one qualifies for removal: it belongs to TARIMET.INI and its process
    // number is too high to be running. The others have a live process, a number that cannot be
    // read, or another target file.
    for (const std::string& n : {std::string(".TARIMET.INI.999999999.0.tmp"), lebend,
                                 std::string(".TARIMET.INI.abc.0.tmp"), std::string(".TARIMET.LOG.999999999.0.tmp")})
        DateiSchreiben(v.Datei(n), "halb");
    // A save leaves them alone: the clean-up runs once, at start.
    AtomarSchreiben(v.Datei("TARIMET.INI"), "[A]\r\n");
    EXPECT_TRUE(std::filesystem::exists(v.Datei(".TARIMET.INI.999999999.0.tmp")));
    VerwaisteEntfernen(v.Datei("TARIMET.INI"));
    EXPECT_FALSE(std::filesystem::exists(v.Datei(".TARIMET.INI.999999999.0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(v.Datei(lebend)));
    EXPECT_TRUE(std::filesystem::exists(v.Datei(".TARIMET.INI.abc.0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(v.Datei(".TARIMET.LOG.999999999.0.tmp")));
}

// Root may write anywhere, so refusals are made in ways that hold for root too.
TEST(Speichern, VerweigertesSchreibenMeldetDenPfadUndLaesstNichtsZurueck) {
    Testverzeichnis v;
    DateiSchreiben(v.Datei("datei"), "kein Verzeichnis");
    ::mkdir(v.Datei("verzeichnis").c_str(), 0755);
    const struct {
        std::string pfad, grund;  // the reason on the second line
    } faelle[] = {
        {v.Datei("datei") + "/TARIMET.INI", SystemGrund(ENOTDIR)},  // the directory is a regular file
        {v.Datei("verzeichnis"), v.Datei("verzeichnis") + " ist keine gewöhnliche Datei, sondern ein Verzeichnis."},
        {v.Datei("fehlt") + "/TARIMET.INI", SystemGrund(ENOENT)},  // the directory does not exist
    };
    // Loading from such a path does not throw; the error comes with the save. That is why Laden
    // stands outside the try block.
    for (const auto& [pfad, grund] : faelle) {
        Profil p = Profil::Laden(pfad);
        p.ZahlSchreiben("A", "x", 1);
        try {
            p.Speichern();
            ADD_FAILURE() << "kein Fehler für " << pfad;
        } catch (const SchreibFehler& f) {
            // The first line of the message names the path, the second the reason, and both parts
            // can also be fetched on their own.
            EXPECT_EQ(std::string(f.what()), "Kann nicht nach " + pfad + " schreiben\n" + grund);
            EXPECT_EQ(f.Pfad(), pfad);
            EXPECT_EQ(f.Grund(), grund);
        }
        // The two entries are the ones made above. A third would be a temporary file left behind
        // or the missing directory created by the save.
        EXPECT_EQ(v.Anzahl(), 2) << pfad;
    }
    EXPECT_EQ(DateiLesen(v.Datei("datei")), "kein Verzeichnis");
}

// A write-protected file in a writable directory: the rename could replace it, but the save is
// refused as a write into the file would be. Root may write any file, so as root the check runs
// in a child process under the user "nobody".
TEST(Speichern, SchreibgeschuetzteDateiWirdNichtErsetzt) {
    Testverzeichnis v;
    const std::string pfad = v.Datei("TARIMET.INI");
    DateiSchreiben(pfad, "[A]\r\nx=alt\r\n");
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        // The child has to create and rename files here as another user, so the directory is
        // opened to everybody.
        ASSERT_EQ(::chmod(v.Pfad().c_str(), 0777), 0);
        // The check changes the mode of the file, which without root rights only its owner may do.
        ASSERT_EQ(::chown(pfad.c_str(), kNobody, kNobody), 0);
    }
    // 0: refused and untouched; 1: written although protected; 2: not refused with SchreibFehler;
    // 3: a writable file was refused.
    const auto pruefen = [&]() -> int {
        if (::chmod(pfad.c_str(), 0444) != 0) return 2;
        // Mode 0444 still lets the file be read, so the profile holds its content and the refusal
        // concerns the write alone.
        Profil p = Profil::Laden(pfad);
        p.ZahlSchreiben("A", "x", 1);
        try {
            p.Speichern();
            return 1;
        } catch (const SchreibFehler& f) {
            if (f.Pfad() != pfad) return 2;
        }
        if (DateiLesen(pfad) != "[A]\r\nx=alt\r\n" || v.Anzahl() != 1) return 1;
        // The same profile is saved again once the file is writable. This shows that the refusal
        // came from the protection and that the refused save kept the pending change.
        if (::chmod(pfad.c_str(), 0644) != 0) return 2;
        try {
            p.Speichern();
        } catch (const SchreibFehler&) {
            return 3;
        }
        return DateiLesen(pfad) == "[A]\r\nx=1\r\n" ? 0 : 3;
    };
    int ergebnis;
    if (root) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            // The group has to change first, since after setuid the process no longer has the
            // right to do it. The code 9 lies outside the results 0 to 3. Leaving with _exit skips
            // destructors and exit handlers, so the test directory object is destroyed in the
            // parent alone.
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(9);
            ::_exit(pruefen());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        // The exit status has a meaning only if the child ended by itself; a child killed by a
        // signal fails here.
        ASSERT_TRUE(WIFEXITED(status));
        ergebnis = WEXITSTATUS(status);
    } else {
        ergebnis = pruefen();
    }
    EXPECT_EQ(ergebnis, 0);
}

// A full disk: the file size limit makes the write itself fail half way.
TEST(Speichern, VolleFestplatteLaesstDieAlteDateiStehen) {
    Testverzeichnis v;
    const std::string pfad = v.Datei("TARIMET.INI");
    DateiSchreiben(pfad, "[A]\r\nx=alt\r\n");
    Profil p = Profil::Laden(pfad);
    // The value is far longer than the 4096 bytes allowed below, so the write starts and then hits
    // the limit.
    p.TextSchreiben("A", "x", std::string(100000, 'n'));

    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error that the save can report.
    const auto alteBehandlung = std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    rlimit klein = alt;
    // Lowering just the soft limit allows it to be raised again without special rights.
    klein.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    // The outcome is noted and checked later, so that the limit and the signal handling are
    // restored before a check can fail.
    bool fehler = false;
    try {
        p.Speichern();
    } catch (const SchreibFehler&) {
        fehler = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, alteBehandlung);

    EXPECT_TRUE(fehler);
    // The old content is complete although part of the new one had been written: the file is not
    // touched until the replacement is finished.
    EXPECT_EQ(DateiLesen(pfad), "[A]\r\nx=alt\r\n");
    EXPECT_EQ(v.Anzahl(), 1);
}

TEST(Speichern, UnlesbareDateiWirdNichtUeberschrieben) {
    Testverzeichnis v;
    const std::string pfad = v.Datei("TARIMET.INI");
    ::mkdir(pfad.c_str(), 0755);  // exists, but reading it fails
    Profil p = Profil::Laden(pfad);
    // A failed read still leaves a usable profile that answers with the defaults.
    EXPECT_EQ(p.ZahlLesen("A", "x", 5), 5);
    p.ZahlSchreiben("A", "x", 1);
    // The profile remembers that its file could not be read. Saving would put the few keys in
    // memory in place of content nobody has seen, so it is refused.
    EXPECT_THROW(p.Speichern(), SchreibFehler);
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(Speichern, FehlendeDateiIstLeer) {
    Testverzeichnis v;
    // A missing file is no failed read: the profile is empty, and a save from this state may
    // create the file.
    const Profil p = Profil::Laden(v.Datei("TARIMET.INI"));
    EXPECT_EQ(p.Text(), "");
    EXPECT_EQ(p.TextLesen("PROGRAMM", "Startdatei", "v"), "v");
    EXPECT_EQ(v.Anzahl(), 0);  // reading creates nothing
}

}  // namespace
