// SPDX-License-Identifier: GPL-3.0-or-later
// kostrix-sim on the files a user may have: damaged entry counts, full logbooks, special files,
// links, CR line ends, counters at their limits.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tests/sim/SimHilfen.h"
#include "core/Speicher.h"
#include "tests/hilfen/Unlesbar.h"

using namespace simtest;

namespace {

// Drives the simulator as a separate process over prepared profile folders and checks its exit
// status, its printed counters and the files it leaves. A test fills the folder of an Umgebung
// with TARIMET.INI and TARIMET.LOG, often from the text builders below, and puts the scenario into
// a second folder. SimMitFrist, or SimAlsNutzer where file rights matter, then runs the program,
// and AusgabeLesen and IniLesen turn the results into values to compare. Whatever must survive a
// run is read before it, because the program saves into the same files. Each test or table row has
// folders of its own, so no run sees the files of another.
const char* const kVierMinuten =
    "2026-01-14 10:00:00 start\n"
    "2026-01-14 10:00:00 online\n"
    "2026-01-14 10:04:00 offline\n"
    "2026-01-14 10:05:00 ende\n";

// Twenty seconds are enough for the connection to count: it is not annulled and keeps its logbook
// entry, so the tests can look for exactly one new entry.
const char* const kKurz =
    "2026-01-14 10:00:00 start\n"
    "2026-01-14 10:00:00 online\n"
    "2026-01-14 10:00:20 offline\n"
    "2026-01-14 10:00:30 ende\n";

// Connections of 60 and 120 seconds. With 60-second units they cost 2 and 3 units, since a unit is
// charged at the very start and again at each full length.
const char* const kZweiVerbindungen =
    "2026-01-14 10:00:00 start\n"
    "2026-01-14 10:00:00 online\n"
    "2026-01-14 10:01:00 offline\n"
    "2026-01-14 11:00:00 online\n"
    "2026-01-14 11:02:00 offline\n"
    "2026-01-14 11:05:00 ende\n";

// Builds the three tariff tables with the same unit length for every hour, so an expected unit
// count does not depend on the weekday or the time of day in the scenario.
std::string Tarife(int laenge) {
    std::string t;
    for (const char* a : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"}) {
        t += std::string("[") + a + "]\r\n";
        // Nummer pads to four digits and the hour keys have two, hence the cut: hour 7 is "0007"
        // and becomes "07".
        for (int h = 0; h < 24; ++h) t += Nummer(h).substr(2) + "=" + std::to_string(laenge) + "\r\n";
    }
    return t;
}

// Gives the entries from von to bis, both included, each with its own number in the text:
// Eintraege(1, 4, "alt") ends with "0004=alt4". An entry that was moved or overwritten therefore
// shows up in a comparison.
std::string Eintraege(int von, int bis, const std::string& text) {
    std::string t;
    for (int i = von; i <= bis; ++i) t += Nummer(i) + "=" + text + std::to_string(i) + "\r\n";
    return t;
}

// The simulator must answer within the deadline; a run that hangs is killed and fails the test.
Lauf SimMitFrist(const std::vector<std::string>& argumente, int sekunden = 10) {
    // The output goes to files and is read after the wait, so the loop below only has to watch the
    // process and the clock.
    TempVerzeichnis ausgabe;
    const pid_t pid = SimStarten(argumente, "UTC", ausgabe / "aus", ausgabe / "fehler");
    // The steady clock keeps the deadline right even if the system time is set during the test.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
    int st = 0;
    // With WNOHANG, waitpid gives 0 as long as the child runs. Once it has ended, the call
    // collects it and fills st.
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > ende) {
            kill(pid, SIGKILL);
            // ADD_FAILURE marks the test as failed but does not leave the function, so whatever
            // the run had written by then is still returned to the caller.
            ADD_FAILURE() << "kostrix-sim antwortet nicht binnen " << sekunden << " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Lauf l;
    // A run that ended by a signal has no exit status and is given as -1, which no expected status
    // matches.
    l.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    l.aus = DateiLesen(ausgabe / "aus");
    l.fehler = DateiLesen(ausgabe / "fehler");
    return l;
}

// The profile folder and the scenario's folder are kept apart, so a listing of dir shows only the
// files of the profile and what the simulator left there.
struct Umgebung {
    TempVerzeichnis dir, ablage;
    std::filesystem::path Szenario(const std::string& text) {
        DateiSchreiben(ablage / "s.txt", text);
        return ablage / "s.txt";
    }
    Lauf Starten(const std::string& text) {
        // The separators are given explicitly because the tests compare dates such as "14.01.2026
        // 10:00:00". Without the option they would follow the locale.
        return SimMitFrist({"--dir", dir.Pfad().string(), "--trenner", ".:", Szenario(text).string()});
    }
};

// Tells whether a section has a key that begins with a minus sign, as an entry number would after
// passing 32767 in 16 bits and turning into -32768. A missing section counts as having none, and
// the check for an empty key must come before the look at its first character.
bool NegativerSchluessel(const Ini& ini, const std::string& abschnitt) {
    const auto a = ini.abschnitte.find(abschnitt);
    if (a == ini.abschnitte.end()) return false;
    for (const auto& [s, w] : a->second)
        if (!s.empty() && s[0] == '-') return true;
    return false;
}

// The entries 1 to 4 are stored in both logbooks while the count is missing, empty, no number, out
// of range, too low or, as a control, correct. In every case the new connection must get number 5,
// so the number has to come from the stored entries when the count is of no use.
TEST(SimDateien, BeschaedigteEintragszahlenUeberschreibenNichts) {
    const struct {
        const char* zeile;  // the count's line; "" = missing
        int naechste;       // the number the new connection gets
    } faelle[] = {
        {"", 5}, {"=", 5}, {"=vier", 5}, {"=-2", 5}, {"=40000", 5}, {"=-32768", 5}, {"=4", 5}, {"=2", 5},
    };
    for (const auto& f : faelle) {
        Umgebung u;
        const std::string zeile = f.zeile;
        // An empty string leaves the whole line out, while "=" keeps the key with an empty value.
        // These are two different kinds of damage and both are tried.
        DateiSchreiben(u.dir / "TARIMET.INI", "[PROGRAMM]\r\n" + (zeile.empty() ? "" : "LogbuchIndex" + zeile + "\r\n") +
                                                  Tarife(60) + "[LOGBUCH]\r\n" + Eintraege(1, 4, "alt"));
        // The private logbook gets the same damaged count. Index=1 selects it, so the connection
        // is written there as well and both files are tested in one run.
        DateiSchreiben(u.dir / "TARIMET.LOG", "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=P\r\n" +
                                                  (zeile.empty() ? "" : "Eintraege_1" + zeile + "\r\n") + "[LOGBUCH_1]\r\n" +
                                                  Eintraege(1, 4, "privat"));
        const Lauf l = u.Starten(kKurz);
        EXPECT_EQ(l.status, 0) << f.zeile << l.fehler;
        EXPECT_EQ(AusgabeLesen(l.aus).werte.at("LogbuchIndex"), f.naechste) << f.zeile;
        const Ini ini = IniLesen(u.dir / "TARIMET.INI"), log = IniLesen(u.dir / "TARIMET.LOG");
        for (int i = 1; i < f.naechste; ++i) {
            EXPECT_EQ(ini.Wert("LOGBUCH", Nummer(i)), "alt" + std::to_string(i)) << f.zeile;
            EXPECT_EQ(log.Wert("LOGBUCH_1", Nummer(i)), "privat" + std::to_string(i)) << f.zeile;
        }
        // The first 19 characters are the start time, as in "14.01.2026 10:00:00". A missing entry
        // becomes an empty string and fails the comparison.
        EXPECT_EQ(ini.Wert("LOGBUCH", Nummer(f.naechste)).value_or("").substr(0, 19), "14.01.2026 10:00:00") << f.zeile;
        EXPECT_EQ(log.Wert("LOGBUCH_1", Nummer(f.naechste)).value_or("").substr(0, 19), "14.01.2026 10:00:00") << f.zeile;
        EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), f.naechste) << f.zeile;
        EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), f.naechste) << f.zeile;
    }
}

// Composes a line of the general logbook from start, end and counters. The end is passed as text
// because an aborted connection has a mark there instead of a time. The start lies on the day
// before the scenarios, so an old entry cannot be mistaken for a new one.
std::string AllgemeineZeile(int stunde, const std::string& ende, const std::string& zaehler) {
    return "13.01.2026 " + Nummer(stunde).substr(2) + ":00:00|" + ende + "|" + zaehler;
}
// Duration, units, telephone costs, online time, online costs and their sum: 0,24 and 0,10 make
// 0,34.
const std::string kAllgemeinGezaehlt = "00:01:00|000002|0000,24|00:01:00|0000,10|0000,34";
// The counters an annulled connection leaves behind. An aborted one can show the same zeros, so
// the end field has to tell the two apart.
const std::string kAllgemeinNull = "00:00:00|000000|0000,00|00:00:00|0000,00|0000,00";
// The private logbook holds its counters as plain six-digit numbers, without colons or commas.
// Start and end are the same here, so a different duration appears only in the counters.
std::string PrivateZeile(int stunde, const std::string& zaehler) {
    const std::string t = "13.01.2026 " + Nummer(stunde).substr(2) + ":00:00";
    return t + "|" + t + "|" + zaehler;
}

// Entry counts lower than the entries stored (a crash before the count was saved, a hand edit):
// the next connection goes on after the highest entry, except when that entry is the trace an
// annulled connection left beyond the count, whose number the next connection takes.
TEST(SimDateien, NiedrigeEintragszahlenUeberschreibenNichts) {
    // Entry 5 exists in both logbooks beyond a count of 4 or 2. In the annulled rows the new
    // connection takes number 5 again, also when the count is so old that it leaves out the
    // entries 3 and 4. A finished or aborted entry 5 is a real record, so the connection moves on
    // to 6.
    const struct {
        const char* fall;
        int zahl;                   // LogbuchIndex and Eintraege_1
        std::string allgemein5;     // entry 0005 of the general logbook
        std::string privat5;        // entry 0005 of the private one
        int naechste;               // the number the new connection gets in both
    } faelle[] = {
        {"annulliert hinter der Zahl", 4, AllgemeineZeile(5, "13.01.2026 05:00:01", kAllgemeinNull),
         PrivateZeile(5, "000001|000001|000012|000000|000000|000012"), 5},
        {"annulliert hinter veralteter Zahl", 2, AllgemeineZeile(5, "13.01.2026 05:00:01", kAllgemeinNull),
         PrivateZeile(5, "000000|000001|000012|000000|000000|000012"), 5},
        {"beendet", 4, AllgemeineZeile(5, "13.01.2026 05:01:00", kAllgemeinGezaehlt),
         PrivateZeile(5, "000060|000002|000024|000060|000010|000034|Notiz"), 6},
        {"abgebrochen", 2, AllgemeineZeile(5, "***  Abbruch!!  ***", kAllgemeinNull),
         PrivateZeile(5, "000002|000001|000012|000000|000000|000012"), 6},
    };
    for (const auto& f : faelle) {
        Umgebung u;
        std::string allgemein, privat;
        for (int i = 1; i <= 4; ++i) {
            allgemein += Nummer(i) + "=" + AllgemeineZeile(i, "13.01.2026 0" + std::to_string(i) + ":01:00", kAllgemeinGezaehlt) + "\r\n";
            privat += Nummer(i) + "=" + PrivateZeile(i, "000060|000002|000024|000060|000010|000034|Notiz " + std::to_string(i)) + "\r\n";
        }
        const std::string zahl = std::to_string(f.zahl);
        DateiSchreiben(u.dir / "TARIMET.INI", "[PROGRAMM]\r\nLogbuchIndex=" + zahl + "\r\n" + Tarife(60) + "[LOGBUCH]\r\n" +
                                                  allgemein + "0005=" + f.allgemein5 + "\r\n");
        DateiSchreiben(u.dir / "TARIMET.LOG", "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=P\r\nEintraege_1=" + zahl +
                                                  "\r\n[LOGBUCH_1]\r\n" + privat + "0005=" + f.privat5 + "\r\n");
        // The values from before the run are the reference for the loop below, which covers entry
        // 5 too when the next number is 6.
        const Ini vorher = IniLesen(u.dir / "TARIMET.INI"), vorherLog = IniLesen(u.dir / "TARIMET.LOG");
        const Lauf l = u.Starten(kKurz);
        EXPECT_EQ(l.status, 0) << f.fall << l.fehler;
        EXPECT_EQ(AusgabeLesen(l.aus).werte.at("LogbuchIndex"), f.naechste) << f.fall;
        const Ini ini = IniLesen(u.dir / "TARIMET.INI"), log = IniLesen(u.dir / "TARIMET.LOG");
        for (int i = 1; i < f.naechste; ++i) {
            EXPECT_EQ(ini.Wert("LOGBUCH", Nummer(i)), vorher.Wert("LOGBUCH", Nummer(i))) << f.fall << " " << i;
            EXPECT_EQ(log.Wert("LOGBUCH_1", Nummer(i)), vorherLog.Wert("LOGBUCH_1", Nummer(i))) << f.fall << " " << i;
        }
        EXPECT_EQ(ini.Wert("LOGBUCH", Nummer(f.naechste)).value_or("").substr(0, 19), "14.01.2026 10:00:00") << f.fall;
        EXPECT_EQ(log.Wert("LOGBUCH_1", Nummer(f.naechste)).value_or("").substr(0, 19), "14.01.2026 10:00:00") << f.fall;
        // Nothing may stand behind the new entry, which rules out that the connection was written
        // under two numbers.
        EXPECT_FALSE(ini.Wert("LOGBUCH", Nummer(f.naechste + 1))) << f.fall;
        EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), f.naechste) << f.fall;
        EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), f.naechste) << f.fall;
    }
}

// A file of the old program after a crash: 200 general and 50 private entries, with notes, and
// the counts of long ago.
TEST(SimDateien, VeralteteZahlenNachAbsturz) {
    // Going by the counts alone, the next entries would be 51 and 11, right among the old ones.
    // The highest stored numbers are 200 and 50, so two connections must become 201 and 202 in the
    // general logbook and 51 and 52 in the private one.
    Umgebung u;
    std::string allgemein, privat;
    // The remainder keeps the hour between 0 and 23: entry 200 gets hour 8.
    for (int i = 1; i <= 200; ++i)
        allgemein += Nummer(i) + "=" + AllgemeineZeile(i % 24, "13.01.2026 00:01:00", kAllgemeinGezaehlt) + "\r\n";
    for (int i = 1; i <= 50; ++i)
        privat += Nummer(i) + "=" + PrivateZeile(i % 24, "000060|000002|000024|000060|000010|000034|Notiz " + std::to_string(i)) + "\r\n";
    DateiSchreiben(u.dir / "TARIMET.INI", "[PROGRAMM]\r\nLogbuchIndex=50\r\n" + Tarife(60) + "[LOGBUCH]\r\n" + allgemein);
    DateiSchreiben(u.dir / "TARIMET.LOG",
                   "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=P\r\nEintraege_1=10\r\n[LOGBUCH_1]\r\n" + privat);
    const Ini vorher = IniLesen(u.dir / "TARIMET.INI"), vorherLog = IniLesen(u.dir / "TARIMET.LOG");
    const Lauf l = u.Starten(kZweiVerbindungen);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(AusgabeLesen(l.aus).werte.at("LogbuchIndex"), 202);
    const Ini ini = IniLesen(u.dir / "TARIMET.INI"), log = IniLesen(u.dir / "TARIMET.LOG");
    // Looks at the two places an old count would have hit first, 51 and 11, and at the last old
    // entry of each logbook.
    EXPECT_EQ(ini.Wert("LOGBUCH", "0051"), vorher.Wert("LOGBUCH", "0051"));
    EXPECT_EQ(ini.Wert("LOGBUCH", "0200"), vorher.Wert("LOGBUCH", "0200"));
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0011"), vorherLog.Wert("LOGBUCH_1", "0011"));
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0050"), vorherLog.Wert("LOGBUCH_1", "0050"));
    EXPECT_EQ(ini.Wert("LOGBUCH", "0201").value_or("").substr(0, 19), "14.01.2026 10:00:00");
    EXPECT_EQ(ini.Wert("LOGBUCH", "0202").value_or("").substr(0, 19), "14.01.2026 11:00:00");
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0051").value_or("").substr(0, 19), "14.01.2026 10:00:00");
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0052").value_or("").substr(0, 19), "14.01.2026 11:00:00");
    EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), 202);
    EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 52);
}

// 32767 is the highest entry number. With both logbooks at that number, the connections are still
// metered into the totals, but no entry is added and the last one is not overwritten.
TEST(SimDateien, VollesLogbuchZaehltWeiterOhneEintrag) {
    Umgebung u;
    DateiSchreiben(u.dir / "TARIMET.INI", "[PROGRAMM]\r\nLogbuchIndex=32767\r\n" + Tarife(60) +
                                              "[GESAMT]\r\nZeit=50\r\n[LOGBUCH]\r\n32767=letzter\r\n");
    DateiSchreiben(u.dir / "TARIMET.LOG",
                   "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=P\r\nEintraege_1=32767\r\n[LOGBUCH_1]\r\n32767=p\r\n");
    const Lauf l = u.Starten(kZweiVerbindungen);
    // Told once each, in the run's error messages; the run counts as one with errors.
    EXPECT_EQ(l.status, 1);
    // The whole error output is compared, so a second message for the second connection would fail
    // the test.
    EXPECT_EQ(l.fehler, "kostrix-sim: " + LogbuchVollText() + "\nkostrix-sim: " + PrivatLogbuchVollText("P") + "\n");
    const Ausgabe aus = AusgabeLesen(l.aus);
    EXPECT_EQ(aus.werte.at("LogbuchIndex"), 32767);
    EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), 50 + 60 + 120);  // metering went on
    // Units fall at 0 and 60 seconds in the first connection and at 0, 60 and 120 seconds in the
    // second.
    EXPECT_EQ(aus.werte.at("Gesamt.Einheiten"), 2 + 3);
    const Ini ini = IniLesen(u.dir / "TARIMET.INI"), log = IniLesen(u.dir / "TARIMET.LOG");
    EXPECT_FALSE(NegativerSchluessel(ini, "LOGBUCH"));
    EXPECT_FALSE(NegativerSchluessel(log, "LOGBUCH_1"));
    EXPECT_EQ(ini.abschnitte.at("LOGBUCH").size(), 1u);
    EXPECT_EQ(ini.Wert("LOGBUCH", "32767"), "letzter");
    EXPECT_EQ(log.Wert("LOGBUCH_1", "32767"), "p");
    EXPECT_EQ(ini.Zahl("GESAMT", "Zeit"), 230);
    EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), 32767);
    EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 32767);
}

// Opening a pipe that has no writer can block, and /dev/zero never comes to an end. A simulator
// that simply read such a file would hang, which the deadline of SimMitFrist turns into a failure.
TEST(SimDateien, SonderdateienWerdenSofortAbgewiesen) {
    const struct {
        const char* datei;
        const char* art;
        bool fifo;  // else a link to /dev/zero
    } faelle[] = {
        {"TARIMET.INI", "eine benannte Pipe (FIFO)", true},
        {"TARIMET.LOG", "eine benannte Pipe (FIFO)", true},
        {"TARIMET.INI", "ein Gerät", false},
        {"TARIMET.LOG", "ein Gerät", false},
    };
    for (const auto& f : faelle) {
        Umgebung u;
        const std::filesystem::path pfad = u.dir / f.datei;
        if (f.fifo) ASSERT_EQ(mkfifo(pfad.c_str(), 0600), 0);
        else std::filesystem::create_symlink("/dev/zero", pfad);
        const Lauf l = u.Starten(kVierMinuten);
        EXPECT_EQ(l.status, 1) << f.datei;
        const std::string art = pfad.string() + " ist keine gewöhnliche Datei, sondern " + f.art + ".";
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the output begins with the message. The file has to be named before any other error.
        EXPECT_EQ(l.fehler.rfind("kostrix-sim: " + art + " Sie wird weder gelesen noch beschrieben.\n", 0), 0u)
            << l.fehler;
        // The refused save is reported as well, with the same reason on the line after the path.
        EXPECT_NE(l.fehler.find("kostrix-sim: Kann nicht nach " + pfad.string() + " schreiben\n" + art + "\n"),
                  std::string::npos)
            << l.fehler;
        // Metered all the same, and the special file is still what it was.
        EXPECT_EQ(AusgabeLesen(l.aus).werte.at("Aktuell.Zeit"), 240) << f.datei;
        struct stat st {};
        // lstat looks at the link itself. With stat the link to /dev/zero would appear as a
        // device, and a link replaced by something else could go unnoticed.
        ASSERT_EQ(lstat(pfad.c_str(), &st), 0);
        EXPECT_TRUE(f.fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode)) << f.datei;
    }
}

// Runs the simulator as the user of unlesbar::NutzerWerden.
Lauf SimAlsNutzer(const std::vector<std::string>& argumente) {
    TempVerzeichnis ausgabe;
    // The first argument is the program's own path, as is usual for argv[0]. The strings must stay
    // unchanged once argv holds pointers into them.
    std::vector<std::string> args{KOSTRIX_SIM};
    args.insert(args.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment holds nothing but the time zone, so locale settings of whoever runs the
    // tests do not reach the simulator.
    char tz[] = "TZ=UTC";
    char* envp[] = {tz, nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        // The output files are opened while the child still has the rights of the test. The change
        // of user comes last in the condition below, when both streams already point to the files.
        const int aus = open((ausgabe / "aus").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fehler = open((ausgabe / "fehler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Status 126 means that the preparation failed and 127 that the program could not be
        // started, so neither looks like a result of the simulator. _exit ends the child without
        // running the exit handlers or flushing the buffers it inherited from the test.
        if (aus < 0 || fehler < 0 || dup2(aus, 1) < 0 || dup2(fehler, 2) < 0 || !unlesbar::NutzerWerden()) _exit(126);
        execve(KOSTRIX_SIM, argv.data(), envp);
        _exit(127);
    }
    return SimWarten(pid, ausgabe / "aus", ausgabe / "fehler");
}

// A file that is there but cannot be read is named at the start with the reason, every save into
// it is refused, and it keeps its bytes; the other file and the metering go on.
TEST(SimDateien, UnlesbareDateiWirdGenanntUndNieErsetzt) {
    for (const char* name : {"TARIMET.INI", "TARIMET.LOG"}) {
        Umgebung u;
        // Each file is locked in turn while the other stays usable, to show that one refused file
        // does not stop the other from being saved.
        const std::string andere = std::string(name) == "TARIMET.INI" ? "TARIMET.LOG" : "TARIMET.INI";
        DateiSchreiben(u.dir / "TARIMET.INI", "[PROGRAMM]\r\nLogbuchIndex=1\r\n" + Tarife(60) + "[LOGBUCH]\r\n0001=alt\r\n");
        DateiSchreiben(u.dir / "TARIMET.LOG", "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=P\r\nEintraege_1=0\r\n");
        const std::filesystem::path pfad = u.dir / name;
        // The contents have to be read here, before the lock below.
        const std::string vorher = DateiLesen(pfad), andereVorher = DateiLesen(u.dir / andere);
        const std::filesystem::path szenario = u.Szenario(kVierMinuten);
        // The scenario is handed over as well, since the simulator runs as the other user. Running
        // it under the test's own account would prove nothing for root, who can read a file
        // whatever its mode.
        unlesbar::Uebergeben({u.dir.Pfad(), u.dir / "TARIMET.INI", u.dir / "TARIMET.LOG", u.ablage.Pfad(), szenario});
        unlesbar::Sperren(pfad);

        const Lauf l = SimAlsNutzer({"--dir", u.dir.Pfad().string(), "--trenner", ".:", szenario.string()});
        EXPECT_EQ(l.status, 1) << name << l.fehler;
        const std::string unlesbar = pfad.string() + " kann nicht gelesen werden: " + SystemGrund(EACCES) + ".";
        EXPECT_EQ(l.fehler.rfind("kostrix-sim: " + unlesbar + " Sie wird nicht überschrieben.\n", 0), 0u) << l.fehler;
        EXPECT_NE(l.fehler.find("kostrix-sim: Kann nicht nach " + pfad.string() + " schreiben\n" + SystemGrund(EACCES) + "\n"),
                  std::string::npos)
            << l.fehler;
        EXPECT_EQ(AusgabeLesen(l.aus).werte.at("Aktuell.Zeit"), 240) << name;

        struct stat st {};
        ASSERT_EQ(stat(pfad.c_str(), &st), 0);
        // The mode still has no rights at all, so the locked file was neither opened up nor
        // replaced by a new one. This must be checked before the chmod that makes it readable for
        // the comparison.
        EXPECT_EQ(st.st_mode & 07777, 0u) << name;
        ASSERT_EQ(chmod(pfad.c_str(), 0600), 0);
        EXPECT_EQ(DateiLesen(pfad), vorher) << name;
        EXPECT_NE(DateiLesen(u.dir / andere), andereVorher) << name;  // the other file was saved
        // The exact listing also shows that the refused save left no temporary file behind.
        EXPECT_EQ(u.dir.Dateien(), (std::vector<std::string>{"TARIMET.INI", "TARIMET.LOG"})) << name;
    }
}

// An archive cut off by a crash: its temporary file goes at the next start, others stay.
TEST(SimDateien, StartEntferntVerwaisteArchive) {
    Umgebung u;
    std::filesystem::create_directory(u.dir / "Archiv");
    // The two names differ only in their beginning. The one starting with ".Logbuch-" must go and
    // ".Notizen.csv" must stay, so the ending alone may not decide what is deleted.
    DateiSchreiben(u.dir / "Archiv" / ".Logbuch-2026-01-10.csv.999999999.0.tmp", "halb");
    DateiSchreiben(u.dir / "Archiv" / ".Notizen.csv.999999999.0.tmp", "fremd");
    const Lauf l = u.Starten(kKurz);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(u.dir.Dateien("Archiv"), std::vector<std::string>{".Notizen.csv.999999999.0.tmp"});
}

TEST(SimDateien, VerknuepfungBleibtUndNeueDateienSindPrivat) {
    Umgebung u;
    std::filesystem::create_directory(u.dir / "echt");
    DateiSchreiben(u.dir / "echt" / "kostrix.ini", "[GESAMT]\r\nZeit=1000\r\n" + Tarife(60));
    // The target is given relative to the link's folder, and the link must keep exactly this text.
    std::filesystem::create_symlink("echt/kostrix.ini", u.dir / "TARIMET.INI");
    // A umask of 0022 would let a new file be readable for everyone. The 0600 expected below must
    // therefore come from the simulator, which inherits this mask. The old mask is put back right
    // after the run, as it holds for the whole test process.
    const mode_t maske = umask(0022);
    const Lauf l = u.Starten(kVierMinuten);
    umask(maske);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_TRUE(std::filesystem::is_symlink(u.dir / "TARIMET.INI"));
    EXPECT_EQ(std::filesystem::read_symlink(u.dir / "TARIMET.INI"), "echt/kostrix.ini");
    // The time went up from 1000 to 1240 in the file behind the link, so the save followed the
    // link instead of putting a plain file in its place.
    EXPECT_EQ(IniLesen(u.dir / "echt" / "kostrix.ini").Zahl("GESAMT", "Zeit"), 1240);
    EXPECT_EQ(u.dir.Dateien(), (std::vector<std::string>{"TARIMET.INI", "TARIMET.LOG", "echt"}));
    EXPECT_EQ(u.dir.Dateien("echt"), std::vector<std::string>{"kostrix.ini"});
    EXPECT_EQ(std::filesystem::status(u.dir / "TARIMET.LOG").permissions(), std::filesystem::perms(0600));
}

TEST(SimDateien, DateiMitCrZeilenenden) {
    Umgebung u;
    std::string ini = "[PROGRAMM]\rLogbuchIndex=1\r[GESAMT]\rZeit=10\rEinheiten=1\r" + Tarife(60) + "[LOGBUCH]\r0001=alt\r";
    // Tarife writes CR LF, so each pair is cut down to a bare CR. The loop ends because every
    // replacement removes one pair.
    for (size_t p; (p = ini.find("\r\n")) != std::string::npos;) ini.replace(p, 2, "\r");
    DateiSchreiben(u.dir / "TARIMET.INI", ini);
    const Lauf l = u.Starten(kVierMinuten);
    EXPECT_EQ(l.status, 0) << l.fehler;
    const Ausgabe aus = AusgabeLesen(l.aus);
    EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), 250);
    EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), 5);  // the 60-second tariff was read: 0, 60, ... 240 s
    EXPECT_EQ(aus.werte.at("LogbuchIndex"), 2);
    const std::string text = DateiLesen(u.dir / "TARIMET.INI");
    // No LF may appear after the save: the new lines take over the line ends the file already had.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // First and last position are the same when a section stands there once. A reader that took
    // the CR file for a single line would not find the sections and would append them a second
    // time.
    for (const char* abschnitt : {"[PROGRAMM]", "[GESAMT]", "[LOGBUCH]", "[AKTUELL]"})
        EXPECT_EQ(text.find(abschnitt), text.rfind(abschnitt)) << abschnitt;
    EXPECT_NE(text.find("\r[GESAMT]\rZeit=250\r"), std::string::npos) << text;
    EXPECT_NE(text.find("\r0001=alt\r0002=14.01.2026 10:00:00|"), std::string::npos) << text;
}

TEST(SimDateien, ZaehlerAnDenGrenzenUndNegativeLaengen) {
    {
        // Prices so high that the sums pass the 32-bit limit: they stop there.
        Umgebung u;
        // Two units already cost 3000000000, more than the limit of 2147483647. The totals start
        // just below it: the telephone costs have room for 647 more, and the time has room for 47
        // seconds while the connection lasts 240.
        DateiSchreiben(u.dir / "TARIMET.INI", "[ALLGEMEIN]\r\nEinheitenKosten=1500000000\r\nOnlineFreidauer=0\r\n"
                                              "OnlineKosten=1500000000\r\nOnlineDauer=60\r\n" + Tarife(60) +
                                              "[GESAMT]\r\nTelefonkosten=2147483000\r\nZeit=2147483600\r\n");
        const Lauf l = u.Starten(kVierMinuten);
        EXPECT_EQ(l.status, 0) << l.fehler;
        const Ausgabe aus = AusgabeLesen(l.aus);
        EXPECT_EQ(aus.werte.at("Aktuell.Telefonkosten"), 2147483647);
        EXPECT_EQ(aus.werte.at("Aktuell.Onlinekosten"), 2147483647);
        EXPECT_EQ(aus.werte.at("Aktuell.Gesamtkosten"), 2147483647);
        EXPECT_EQ(aus.werte.at("Gesamt.Telefonkosten"), 2147483647);
        EXPECT_EQ(aus.werte.at("Gesamt.Gesamtkosten"), 2147483647);
        EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), 2147483647);
    }
    {
        // Negative lengths are no valid lengths: no time, no unit, the totals never lowered.
        Umgebung u;
        // Both the tariff units and the online units have negative lengths here. The totals start
        // above zero, so that a subtraction would be visible.
        DateiSchreiben(u.dir / "TARIMET.INI", "[ALLGEMEIN]\r\nOnlineDauer=-6\r\nOnlineFreidauer=0\r\n" + Tarife(-30) +
                                              "[GESAMT]\r\nZeit=100\r\nEinheiten=5\r\nOnlinezeit=300\r\n"
                                              "Telefonkosten=60\r\nOnlinekosten=50\r\nGesamtkosten=110\r\n"
                                              "ZusatzFreidauer=20\r\n");
        const Lauf l = u.Starten(kVierMinuten);
        EXPECT_EQ(l.status, 0) << l.fehler;
        const Ausgabe aus = AusgabeLesen(l.aus);
        EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), 0);
        EXPECT_EQ(aus.werte.at("Aktuell.Onlinezeit"), 0);
        EXPECT_EQ(aus.werte.at("Aktuell.Gesamtkosten"), 0);
        // The connected time does not depend on any unit length and still grows, from 100 to 340.
        // The unit, online and cost totals keep their values.
        EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), 340);
        EXPECT_EQ(aus.werte.at("Gesamt.Einheiten"), 5);
        EXPECT_EQ(aus.werte.at("Gesamt.Onlinezeit"), 300);
        EXPECT_EQ(aus.werte.at("Gesamt.Gesamtkosten"), 110);
        EXPECT_EQ(aus.werte.at("ZusatzFreidauer"), 20);
    }
}

}  // namespace

namespace {

// A folder whose name is no UTF-8 (an "ä" in Latin-1) holds the simulation's files.
TEST(SimDateien, OrdnerMitNamenOhneUtf8) {
    Umgebung u;
    // The byte E4 would begin a three-byte character in UTF-8, but the letters after it cannot
    // continue one. The path must be passed on as bytes, without a conversion that could fail or
    // change it.
    const std::filesystem::path ordner = u.dir / "D\xE4teien";
    std::filesystem::create_directory(ordner);
    const Lauf l = SimMitFrist({"--dir", ordner.string(), "--trenner", ".:", u.Szenario(kKurz).string()});
    EXPECT_EQ(l.status, 0) << l.fehler;
    // The folder was empty, so the connection gets number 1. Finding it in this file shows that
    // the save went into the folder with the odd name.
    EXPECT_NE(DateiLesen(ordner / "TARIMET.INI").find("0001="), std::string::npos);
}

// A cost limit that the file holds as no number is named once at the start of a simulation,
// which meters on without it and leaves the text in the file.
TEST(SimDateien, UnlesbareKostengrenzeEinmalGenanntUndBehalten) {
    Umgebung u;
    DateiSchreiben(u.dir / "TARIMET.INI", "[ALLGEMEIN]\r\nKostengrenze=abc\r\n");
    const Lauf l = u.Starten(kKurz);
    // An unreadable limit is only a notice: the status stays 0, unlike with a full logbook or a
    // refused save.
    EXPECT_EQ(l.status, 0) << l.fehler;
    const std::string text = "der Wert \"abc\" für Kostengrenze ist keine Zahl";
    const size_t erste = l.fehler.find(text);
    EXPECT_NE(erste, std::string::npos) << l.fehler;
    // The search goes on one character after the first hit and must find nothing more.
    EXPECT_EQ(l.fehler.find(text, erste + 1), std::string::npos) << l.fehler;
    const std::string ini = DateiLesen(u.dir / "TARIMET.INI");
    EXPECT_NE(ini.find("Kostengrenze=abc\r\n"), std::string::npos) << ini;
    // The new entry proves that the file was really saved. Otherwise the kept text would show only
    // that nobody had written to it.
    EXPECT_NE(ini.find("0001="), std::string::npos) << ini;
}

// The separators are characters by the same rule as every other text: an overlong sequence is
// two invalid bytes, not one character.
TEST(SimDateien, TrennerNachDerGemeinsamenZeichenregel) {
    Umgebung u;
    const std::string szenario = u.Szenario(kKurz).string();
    // C0 AF is an overlong form of the slash. Counted as two invalid bytes it makes three
    // characters together with the dot, so the option is refused before anything is written.
    const Lauf ungueltig = SimMitFrist({"--dir", u.dir.Pfad().string(), "--trenner", ".\xC0\xAF", szenario});
    EXPECT_EQ(ungueltig.status, 2);
    EXPECT_NE(ungueltig.fehler.find("genau zwei Zeichen"), std::string::npos) << ungueltig.fehler;
    EXPECT_TRUE(u.dir.Dateien().empty());
    // The middle dot takes two bytes but is one character, so with the colon there are exactly
    // two. The count goes by characters and not by bytes.
    const Lauf gueltig = SimMitFrist({"--dir", u.dir.Pfad().string(), "--trenner", "\xC2\xB7:", szenario});
    EXPECT_EQ(gueltig.status, 0) << gueltig.fehler;
    // The literal is split after each B7 because a hex escape takes in all hex digits that follow
    // it, and the digits of "01" and "2026" would become part of the escape.
    EXPECT_NE(DateiLesen(u.dir / "TARIMET.INI").find("0001=14\xC2\xB7" "01\xC2\xB7" "2026 10:00:00|"), std::string::npos);
}

}  // namespace
