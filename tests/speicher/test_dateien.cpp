// SPDX-License-Identifier: GPL-3.0-or-later
// How the storage meets the files it finds: left-over temporary files, special files, links,
// permissions, damaged counts, and the reason of a refused write.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "core/DatumZeit.h"
#include "core/LogbuchExport.h"
#include "core/Profil.h"
#include "core/Speicher.h"
#include "tests/speicher/Testverzeichnis.h"

namespace {

class DateienTest : public ::testing::Test {
protected:
    DateienTest() : speicher(z, uhr) {
        z.IniPfad = v.Datei("TARIMET.INI");
        z.LogPfad = v.Datei("TARIMET.LOG");
        z.trenner = {".", ":"};
    }
    bool Da(const std::string& name) const { return std::filesystem::exists(v.Datei(name)); }
    mode_t Modus(const std::string& pfad) const {
        struct stat st {};
        EXPECT_EQ(::lstat(pfad.c_str(), &st), 0) << pfad;
        return st.st_mode;
    }
    void Verbindung(int tag) {
        z.Startzeit = KodiereDatumZeit({1996, 3, tag}, {10, 0, 0});
        z.Endzeit = z.Startzeit + 1.0 / 24;
        z.Aktuell = {};
        z.Aktuell.Zeit = 3600;
    }

    Testverzeichnis v;
    Messzustand z;
    TestUhr uhr;
    Dateispeicher speicher;
};

TEST_F(DateienTest, VerwaisteTemporaereDateienBeimStartEntfernt) {
    const std::string tot[] = {".TARIMET.INI.999999999.0.tmp", ".TARIMET.LOG.999999998.7.tmp"};
    const std::string lebend = ".TARIMET.LOG." + std::to_string(::getppid()) + ".1.tmp";
    for (const auto& n : tot) DateiSchreiben(v.Datei(n), "halb");
    DateiSchreiben(v.Datei(lebend), "halb");

    z.Gesamt.Zeit = 5;
    speicher.ZaehlerSpeichern();
    speicher.PrivatKatalogSpeichern();
    for (const auto& n : tot) EXPECT_TRUE(Da(n)) << n << ": a save does not clean up";

    EXPECT_TRUE(speicher.DateienVorbereiten().meldungen.empty());
    for (const auto& n : tot) EXPECT_FALSE(Da(n)) << n;
    EXPECT_TRUE(Da(lebend));  // its process still runs
}

// Archives and exports cut off by a crash leave their temporary files; the next start, clearing
// or export removes those of the meter's own names whose process no longer runs, nothing else.
TEST_F(DateienTest, VerwaisteArchiveUndExporte) {
    const std::string lebend = std::to_string(::getppid());
    const struct {
        const char* name;
        bool entfernt;
    } faelle[] = {
        {".Logbuch-1996-03-01.csv.999999999.0.tmp", true},
        {".Logbuch-1996-03-01-2.csv.999999998.12.tmp", true},
        {".Logbuch-1996-03-01.csv.LEBEND.0.tmp", false},        // its process still runs
        {".Notizen.csv.999999999.0.tmp", false},                 // not an archive's name
        {".Logbuch-1996-3-1.csv.999999999.0.tmp", false},
        {".Logbuch-1996-03-01.csv.999999999.x.tmp", false},
        {"Logbuch-1996-03-01.csv.999999999.0.tmp", false},
    };
    const auto pflanzen = [&](const std::string& ordner) {
        std::filesystem::create_directories(ordner);
        for (const auto& f : faelle) {
            std::string name = f.name;
            if (const size_t p = name.find("LEBEND"); p != std::string::npos) name.replace(p, 6, lebend);
            DateiSchreiben(ordner + name, "halb");
        }
    };
    const auto pruefen = [&](const std::string& ordner, const char* wann) {
        for (const auto& f : faelle) {
            std::string name = f.name;
            if (const size_t p = name.find("LEBEND"); p != std::string::npos) name.replace(p, 6, lebend);
            EXPECT_EQ(std::filesystem::exists(ordner + name), !f.entfernt) << wann << " " << name;
        }
    };
    const std::string archiv = v.Datei("Archiv/");
    pflanzen(archiv);
    speicher.DateienVorbereiten();
    pruefen(archiv, "Start");

    pflanzen(archiv);
    uhr.jetzt.lokal = KodiereDatumZeit({1996, 3, 20}, {10, 0, 0});
    speicher.LogbuchLoeschen();
    pruefen(archiv, "Loeschen");
    EXPECT_TRUE(std::filesystem::exists(archiv + "Logbuch-1996-03-20.csv"));

    // An export removes its own file's left-overs.
    DateiSchreiben(v.Datei(".aus.csv.999999999.0.tmp"), "halb");
    DateiSchreiben(v.Datei(".aus.csv." + lebend + ".0.tmp"), "halb");
    DateiSchreiben(v.Datei(".anders.csv.999999999.0.tmp"), "halb");
    EXPECT_EQ(LogbuchExportieren(z.IniPfad, z.LogPfad, v.Datei("aus.csv"), 0), "");
    EXPECT_FALSE(Da(".aus.csv.999999999.0.tmp"));
    EXPECT_TRUE(Da(".aus.csv." + lebend + ".0.tmp"));
    EXPECT_TRUE(Da(".anders.csv.999999999.0.tmp"));
    EXPECT_TRUE(Da("aus.csv"));
}

// A count that cannot be right, or that is lower than the highest entry present, goes on after
// that entry, so that no stored entry is overwritten; a count in range at or above it stands.
TEST_F(DateienTest, BeschaedigteEintragszahlen) {
    const struct {
        const char* zeile;  // the key's line, or "" when it is missing
        bool mitEintraegen;
        int erwartet;
    } faelle[] = {
        {"", true, 7},          {"", false, 0},           {"=abc", true, 7},      {"=", true, 7},
        {"=-1", true, 7},       {"=-32768", true, 7},     {"=32768", true, 7},    {"=70000", true, 7},
        {"=99999999999", true, 7}, {"=$FFFFFFFF", true, 7}, {"=abc", false, 0},  {"=3", true, 7},
        {"=0", true, 7},        {"=0", false, 0},        {"=32767", true, 32767},  {"=0x10", true, 16},    {"=9", true, 9},
    };
    // Entries 0002, 0007 and keys that are no entry numbers of the logbook.
    const std::string eintraege = "0002=a\r\n0007=b\r\n0000=c\r\nx12=d\r\n99999=e\r\n-0009=f\r\n";
    for (const auto& f : faelle) {
        const std::string zeile = *f.zeile ? std::string("X") + f.zeile + "\r\n" : "";
        std::string allgemein = zeile, privat = zeile;
        allgemein.replace(0, zeile.empty() ? 0 : 1, zeile.empty() ? "" : "LogbuchIndex");
        privat.replace(0, zeile.empty() ? 0 : 1, zeile.empty() ? "" : "Eintraege_2");
        DateiSchreiben(z.IniPfad, "[PROGRAMM]\r\n" + allgemein + (f.mitEintraegen ? "[LOGBUCH]\r\n" + eintraege : ""));
        DateiSchreiben(z.LogPfad, "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=2\r\nBeschreibung_2=B\r\n" + privat +
                                      "Eintraege_3=4\r\n" + (f.mitEintraegen ? "[LOGBUCH_2]\r\n" + eintraege : ""));
        speicher.EinstellungenLesen();
        speicher.PrivatKatalogLesen();
        EXPECT_EQ(z.LogbuchIndex, f.erwartet) << "LogbuchIndex" << f.zeile << " " << f.mitEintraegen;
        EXPECT_EQ(z.PrivatEintraege[2], f.erwartet) << "Eintraege_2" << f.zeile << " " << f.mitEintraegen;
        EXPECT_EQ(z.PrivatEintraege[3], 4);  // another logbook's count is its own
    }

    // The next connection becomes entry 8 and leaves 0007 as it was.
    DateiSchreiben(z.IniPfad, "[PROGRAMM]\r\nLogbuchIndex=-3\r\n[LOGBUCH]\r\n" + eintraege);
    speicher.EinstellungenLesen();
    ++z.LogbuchIndex;
    Verbindung(5);
    speicher.ZaehlerSpeichern();
    EXPECT_EQ(speicher.LogbuchEintragLesen(7), "b");
    EXPECT_EQ(speicher.LogbuchEintragLesen(8).substr(0, 10), "05.03.1996");
    EXPECT_EQ(Profil::Laden(z.IniPfad).ZahlLesen("PROGRAMM", "LogbuchIndex", 0), 8);
}

// At 32767 entries a logbook takes no further one: never an entry under a negative key.
TEST_F(DateienTest, VolleLogbuecherNehmenKeinenEintragMehr) {
    z.LogbuchIndex = kLogbuchGrenze;
    z.LogbuchVoll = true;  // as the engine marks a connection that found the logbook full
    Verbindung(6);
    speicher.ZaehlerSpeichern();
    const Profil ini = Profil::Laden(z.IniPfad);
    EXPECT_TRUE(ini.SchluesselLesen("LOGBUCH").empty());
    EXPECT_EQ(ini.ZahlLesen("PROGRAMM", "LogbuchIndex", 0), kLogbuchGrenze);
    EXPECT_EQ(ini.ZahlLesen("GESAMT", "Zeit", -1), 0);  // the counters are written all the same

    DateiSchreiben(z.LogPfad, "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=voll\r\nEintraege_1=32767\r\n"
                              "[LOGBUCH_1]\r\n32767=letzter\r\n");
    speicher.PrivatKatalogLesen();
    z.PrivatEintrag.Neu = true;
    z.PrivatEintrag.Startzeit = z.PrivatEintrag.Endzeit = z.Startzeit;
    speicher.PrivatEintragSchreiben();
    const Profil log = Profil::Laden(z.LogPfad);
    EXPECT_EQ(log.SchluesselLesen("LOGBUCH_1"), std::vector<std::string>{"32767"});
    EXPECT_EQ(log.TextLesen("LOGBUCH_1", "32767", ""), "letzter");
    EXPECT_EQ(log.ZahlLesen("ALLGEMEIN", "Eintraege_1", 0), kLogbuchGrenze);
    EXPECT_EQ(z.PrivatEintraege[1], kLogbuchGrenze);
}

// A FIFO, a device, a socket or a directory is never opened for reading nor replaced: the
// storage answers at once and says which file it is. The alarm turns a hang into a failure.
TEST_F(DateienTest, SonderdateienWerdenSofortAbgewiesen) {
    const std::string fifo = v.Datei("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(v.Datei("ordner"));
    std::filesystem::create_symlink("/dev/zero", v.Datei("null"));
    std::filesystem::create_symlink(fifo, v.Datei("zur-fifo"));
    const struct {
        std::string pfad, art;
    } faelle[] = {
        {fifo, "eine benannte Pipe (FIFO)"},
        {v.Datei("null"), "ein Gerät"},
        {v.Datei("zur-fifo"), "eine benannte Pipe (FIFO)"},
        {v.Datei("ordner"), "ein Verzeichnis"},
    };
    ::alarm(20);
    for (const auto& f : faelle) {
        z.IniPfad = z.LogPfad = f.pfad;
        const std::string art = f.pfad + " ist keine gewöhnliche Datei, sondern " + f.art + ".";
        EXPECT_EQ(speicher.DateienVorbereiten().meldungen,
                  (std::vector<std::string>{art + " Sie wird weder gelesen noch beschrieben.",
                                            art + " Sie wird weder gelesen noch beschrieben."}));
        const Profil p = Profil::Laden(f.pfad);
        EXPECT_FALSE(p.Lesbar()) << f.pfad;
        speicher.GesamtLesen();
        speicher.EinstellungenLesen();
        speicher.PrivatKatalogLesen();
        EXPECT_EQ(z.EinheitenKosten, 12) << f.pfad;  // the defaults
        for (const auto& speichern : {&Dateispeicher::ZaehlerSpeichern, &Dateispeicher::PrivatKatalogSpeichern}) {
            try {
                (speicher.*speichern)();
                ADD_FAILURE() << "kein Fehler für " << f.pfad;
            } catch (const SchreibFehler& e) {
                EXPECT_EQ(std::string(e.what()), "Kann nicht nach " + f.pfad + " schreiben\n" + art);
            }
        }
        // A save straight to the path is refused too: nothing takes the special file's place.
        EXPECT_THROW(AtomarSchreiben(f.pfad, "x"), SchreibFehler) << f.pfad;
    }
    ::alarm(0);
    EXPECT_TRUE(S_ISFIFO(Modus(fifo)));
    EXPECT_TRUE(S_ISLNK(Modus(v.Datei("null"))));
    EXPECT_TRUE(S_ISCHR(Modus("/dev/zero")));
    EXPECT_EQ(v.Anzahl(), 4);  // no temporary file left
}

// A link stays a link; the file it points to is replaced in its own directory, also through a
// chain of links and a relative one; a dangling link gets its file.
TEST_F(DateienTest, VerknuepfungenBleibenVerknuepfungen) {
    std::filesystem::create_directory(v.Datei("echt"));
    DateiSchreiben(v.Datei("echt/tarimet.ini"), "[GESAMT]\r\nZeit=5\r\n");
    std::filesystem::create_symlink("echt/tarimet.ini", v.Datei("zwischen"));  // relative
    std::filesystem::create_symlink(v.Datei("zwischen"), z.IniPfad);          // absolute, to a link
    std::filesystem::create_symlink("echt/neu.log", z.LogPfad);                // dangling
    speicher.GesamtLesen();
    EXPECT_EQ(z.Gesamt.Zeit, 5);
    z.Gesamt.Zeit = 9;
    speicher.ZaehlerSpeichern();
    speicher.PrivatKatalogSpeichern();

    EXPECT_TRUE(S_ISLNK(Modus(z.IniPfad)));
    EXPECT_TRUE(S_ISLNK(Modus(v.Datei("zwischen"))));
    EXPECT_TRUE(S_ISLNK(Modus(z.LogPfad)));
    EXPECT_EQ(std::filesystem::read_symlink(z.IniPfad), v.Datei("zwischen"));
    EXPECT_EQ(Profil::Laden(v.Datei("echt/tarimet.ini")).ZahlLesen("GESAMT", "Zeit", 0), 9);
    EXPECT_EQ(Profil::Laden(v.Datei("echt/neu.log")).ZahlLesen("ALLGEMEIN", "Anzahl", -1), 0);
    EXPECT_EQ(v.Anzahl(), 4);  // echt, zwischen and the two links
    int imZiel = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(v.Datei("echt"))) ++imZiel;
    EXPECT_EQ(imZiel, 2);  // no temporary file beside the targets

    // A loop of links is refused with the system's reason, and left as it was.
    std::filesystem::remove(z.IniPfad);
    std::filesystem::create_symlink(z.IniPfad, z.IniPfad);
    try {
        speicher.ZaehlerSpeichern();
        ADD_FAILURE() << "kein Fehler";
    } catch (const SchreibFehler& e) {
        EXPECT_EQ(e.Grund(), SystemGrund(ELOOP));
    }
    EXPECT_TRUE(S_ISLNK(Modus(z.IniPfad)));
}

// New files are the owner's only; a replaced file keeps its mode without set-user-ID and
// set-group-ID, and, for root, its owner and group.
TEST_F(DateienTest, Zugriffsrechte) {
    const mode_t alteMaske = ::umask(0022);
    z.Gesamt.Zeit = 1;
    speicher.ZaehlerSpeichern();
    speicher.PrivatKatalogSpeichern();
    EXPECT_EQ(Modus(z.IniPfad) & 07777, 0600u);
    EXPECT_EQ(Modus(z.LogPfad) & 07777, 0600u);

    const struct {
        mode_t vorher, nachher;
    } faelle[] = {{0644, 0644}, {0660, 0660}, {06664, 0664}, {04700, 0700}, {01640, 01640}};
    for (const auto& f : faelle) {
        ASSERT_EQ(::chmod(z.IniPfad.c_str(), f.vorher), 0);
        ++z.Gesamt.Zeit;
        speicher.ZaehlerSpeichern();
        EXPECT_EQ(Modus(z.IniPfad) & 07777, f.nachher) << std::oct << f.vorher;
    }
    ::umask(alteMaske);

    if (::geteuid() != 0) GTEST_SKIP() << "Besitzer und Gruppe bleiben nur für root";
    const passwd* niemand = ::getpwnam("nobody");
    ASSERT_NE(niemand, nullptr);
    ASSERT_EQ(::chown(z.IniPfad.c_str(), niemand->pw_uid, niemand->pw_gid), 0);
    ++z.Gesamt.Zeit;
    speicher.ZaehlerSpeichern();
    struct stat st {};
    ASSERT_EQ(::stat(z.IniPfad.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, niemand->pw_uid);
    EXPECT_EQ(st.st_gid, niemand->pw_gid);
}

// The system's reason comes on the second line: here a file-size limit like a full disk.
TEST_F(DateienTest, GrundDesVerweigertenSchreibens) {
    DateiSchreiben(z.IniPfad, "[EIGENES]\r\ngross=" + std::string(6000, 'x') + "\r\n");
    const auto alteBehandlung = std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    rlimit klein = alt;
    klein.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    std::string text;
    try {
        speicher.ZaehlerSpeichern();
    } catch (const SchreibFehler& f) {
        text = f.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, alteBehandlung);
    EXPECT_EQ(text, "Kann nicht nach " + z.IniPfad + " schreiben\n" + SystemGrund(EFBIG));
    EXPECT_FALSE(SystemGrund(EFBIG).empty());
    EXPECT_NE(SystemGrund(EFBIG), SystemGrund(ENOSPC));
}

// A file with CR line ends reads line by line and keeps its line ends; a save adds no second
// copy of its first section.
TEST_F(DateienTest, DateiMitCrZeilenenden) {
    DateiSchreiben(z.IniPfad, "[ALLGEMEIN]\rEinheitenKosten=23\rOnlineDauer=60\r[GESAMT]\rZeit=100\r"
                              "[PROGRAMM]\rLogbuchIndex=2\r[LOGBUCH]\r0001=a\r0002=b\r");
    speicher.GesamtLesen();
    speicher.EinstellungenLesen();
    EXPECT_EQ(z.EinheitenKosten, 23);
    EXPECT_EQ(z.OnlineDauer, 60);
    EXPECT_EQ(z.Gesamt.Zeit, 100);
    EXPECT_EQ(z.LogbuchIndex, 2);
    EXPECT_EQ(speicher.LogbuchEintraegeLesen(2), (std::vector<std::string>{"a", "b"}));
    z.Gesamt.Zeit = 200;
    speicher.TarifeSpeichern();
    speicher.ZaehlerSpeichern();
    const std::string text = DateiLesen(z.IniPfad);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find("[ALLGEMEIN]"), text.rfind("[ALLGEMEIN]"));
    EXPECT_EQ(text.find("[GESAMT]"), text.rfind("[GESAMT]"));
    EXPECT_NE(text.find("\r[GESAMT]\rZeit=200\r"), std::string::npos) << text;
    EXPECT_NE(text.find("\r0002=b\r"), std::string::npos);
}

TEST(Zaehlwert, BleibtAnDenGrenzenStehen) {
    const struct {
        int32_t wert;
        int64_t dazu;
        int32_t ergebnis;
    } faelle[] = {
        {2147483640, 100, 2147483647}, {2147483647, 1, 2147483647},   {-2147483640, -100, -2147483647 - 1},
        {5, -10, -5},                  {0, 4294967296LL, 2147483647}, {100, 23, 123},
    };
    for (const auto& f : faelle) {
        Zaehlwert z = f.wert;
        z += f.dazu;
        EXPECT_EQ(z, f.ergebnis) << f.wert << " + " << f.dazu;
        Zaehlwert w = f.wert;
        w -= -f.dazu;
        EXPECT_EQ(w, f.ergebnis) << f.wert << " - " << -f.dazu;
    }
    Zaehlwert grenze = 2147483647;
    ++grenze;
    EXPECT_EQ(grenze, 2147483647);
}

}  // namespace
