// SPDX-License-Identifier: GPL-3.0-or-later
// kostrix-sim as a user runs it: the command line, malformed scenarios, and runs on a City-tariff
// profile whose results are worked out by hand.
#include <gtest/gtest.h>

#include "tests/sim/Einstellungen.h"
#include "tests/sim/SimHilfen.h"

using namespace simtest;

namespace {

std::vector<std::string> Aufruf(const TempVerzeichnis& dir, const std::filesystem::path& szenario,
                                const std::string& trenner = ".:") {
    std::vector<std::string> a{"--dir", dir.Pfad().string()};
    if (!trenner.empty()) a.insert(a.end(), {"--trenner", trenner});
    a.push_back(szenario.string());
    return a;
}

// A directory with the City-tariff profile and a scenario file beside it (not inside it).
struct Aufbau {
    TempVerzeichnis dir, szenarien;
    explicit Aufbau(const Vorgaben& v = {}, bool mitLog = true) {
        DateiSchreiben(dir / "TARIMET.INI", TarimetIni(v));
        if (mitLog) DateiSchreiben(dir / "TARIMET.LOG", TarimetLog());
    }
    std::filesystem::path Szenario(const std::string& text, const std::string& name = "szenario.txt") {
        DateiSchreiben(szenarien / name, text);
        return szenarien / name;
    }
    Lauf Starten(const std::string& text, const std::string& tz = "UTC") {
        return Sim(Aufruf(dir, Szenario(text)), tz);
    }
};

TEST(SimAufruf, HilfeAufDeutsch) {
    const Lauf l = Sim({"--help"});
    EXPECT_EQ(l.status, 0);
    EXPECT_NE(l.aus.find("Aufruf: kostrix-sim --dir VERZEICHNIS [--trenner DT] SZENARIO"), std::string::npos);
    for (const char* wort : {"start", "online", "offline", "frei", "nichtfrei", "sondertarif", "signal", "logbuch",
                             "logbuch-loeschen", "ende", "absturz", "JJJJ-MM-TT hh:mm:ss[.fff] EREIGNIS", "TZ",
                             "ohne \"ende\" oder \"absturz\"", "nichts mehr gespeichert", "piep JJJJ-MM-TT hh:mm:ss",
                             "PrivatIndex", "JJJJ-MM-TT hh:mm:ss[.fff]+hh:mm EREIGNIS", "2026-10-25 02:00:40+01:00"})
        EXPECT_NE(l.aus.find(wort), std::string::npos) << wort;
}

TEST(SimAufruf, FalscheAufrufeGebenStatus2UndSchreibenNichts) {
    Aufbau a;
    const std::string szenario = a.Szenario("2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n").string();
    const std::string d = a.dir.Pfad().string();
    const std::string ini = DateiLesen(a.dir / "TARIMET.INI");
    const std::vector<std::pair<std::vector<std::string>, std::string>> faelle{
        {{}, "--dir fehlt"},
        {{szenario}, "--dir fehlt"},
        {{"--dir", d}, "Szenariodatei fehlt"},
        {{"--dir"}, "nach --dir fehlt"},
        {{"--dir", d, "--trenner", ".", szenario}, "genau zwei Zeichen"},
        {{"--dir", d, "--trenner", ".:-", szenario}, "genau zwei Zeichen"},
        {{"--dir", d, szenario, "--trenner"}, "nach --trenner fehlen"},
        {{"--dir", d, "--schnell", szenario}, "unbekannte Option --schnell"},
        {{"--dir", d, szenario, szenario}, "nur eine Szenariodatei"},
        {{"--dir", d + "/gibt-es-nicht", szenario}, "gibt es nicht"},
        {{"--dir", szenario, szenario}, szenario + " ist kein Verzeichnis, sondern eine Datei"},
        {{"--dir", d, szenario + ".fehlt"}, "lässt sich nicht öffnen"},
    };
    for (const auto& [args, text] : faelle) {
        const Lauf l = Sim(args);
        EXPECT_EQ(l.status, 2) << text;
        EXPECT_NE(l.fehler.find(text), std::string::npos) << l.fehler;
        EXPECT_NE(l.fehler.find("Aufruf: kostrix-sim"), std::string::npos) << text;
        EXPECT_EQ(l.aus, "") << text;
    }
    EXPECT_EQ(DateiLesen(a.dir / "TARIMET.INI"), ini);
    EXPECT_EQ(a.dir.Dateien(), (std::vector<std::string>{"TARIMET.INI", "TARIMET.LOG"}));
}

// Each kind of malformed line: exit 2, the line named, nothing written - not even the files that a
// correct start would create.
TEST(SimSzenario, FehlerhafteZeileNenntIhreNummer) {
    const std::string kopf = "# Test\n2026-01-14 10:00:00 start\n\n2026-01-14 10:00:00 online\n";  // lines 1-4
    struct Fall {
        std::string zeilen;
        int zeile;
        std::string grund;
    };
    const std::vector<Fall> faelle{
        {"2026-1-14 10:01:00 offline\n", 5, "Datum fehlt oder hat nicht die Form JJJJ-MM-TT"},
        {"14.01.2026 10:01:00 offline\n", 5, "Datum fehlt"},
        {"2026-02-30 10:01:00 offline\n", 5, "ungültiges Datum \"2026-02-30\""},
        {"2026-13-01 10:01:00 offline\n", 5, "ungültiges Datum"},
        {"2026-01-14T10:01:00 offline\n", 5, "nach dem Datum muss ein Leerzeichen"},
        {"2026-01-14 10:01 offline\n", 5, "Uhrzeit fehlt oder hat nicht die Form"},
        {"2026-01-14 24:00:00 offline\n", 5, "ungültige Uhrzeit \"24:00:00\""},
        {"2026-01-14 10:60:00 offline\n", 5, "ungültige Uhrzeit"},
        {"2026-01-14 10:01:00.5 offline\n", 5, "genau drei Ziffern"},
        {"2026-01-14 10:01:00.1234 offline\n", 5, "Uhrzeit hat nicht die Form"},
        {"2026-01-14 10:01:00\n", 5, "Ereignis fehlt"},
        {"2026-01-14 10:01:00 Offline\n", 5, "unbekanntes Ereignis \"Offline\""},
        {"2026-01-14 10:01:00 auflegen\n", 5, "unbekanntes Ereignis \"auflegen\""},
        {"2026-01-14 10:01:00 offline jetzt\n", 5, "unerwarteter Text nach dem Ereignis: \"jetzt\""},
        {"2026-01-14 10:01:00 start\n", 5, "\"start\" darf nur das erste Ereignis sein"},
        {"2026-01-14 09:59:59.999 offline\n", 5, "die Zeit liegt vor der Zeit in Zeile 4"},
        {"2026-01-14 10:01:00 ende\n# nach dem Ende\n2026-01-14 10:02:00 offline\n", 7,
         "nach \"ende\" in Zeile 5 darf kein Ereignis mehr folgen"},
        {"2026-01-14 10:01:00 absturz\n2026-01-14 10:02:00 ende\n", 6, "nach \"absturz\" in Zeile 5"},
        {"1969-12-31 23:59:59 offline\n", 5, "ungültiges Datum"},
    };
    for (const Fall& f : faelle) {
        TempVerzeichnis dir, ablage;
        DateiSchreiben(ablage / "s.txt", kopf + f.zeilen + "2026-01-14 10:10:00 offline\n");
        const Lauf l = Sim(Aufruf(dir, ablage / "s.txt"));
        EXPECT_EQ(l.status, 2) << f.zeilen;
        EXPECT_NE(l.fehler.find(", Zeile " + std::to_string(f.zeile) + ": "), std::string::npos) << l.fehler;
        EXPECT_NE(l.fehler.find(f.grund), std::string::npos) << l.fehler;
        EXPECT_EQ(l.aus, "") << f.zeilen;
        EXPECT_TRUE(dir.Dateien().empty()) << f.zeilen;
    }
    // The first event, and a time that the local clock skips.
    const std::vector<std::tuple<std::string, std::string, int, std::string>> anfang{
        {"UTC", "\n2026-01-14 10:00:00 online\n", 2, "das erste Ereignis muss \"start\" sein"},
        {"Europe/Berlin", "2026-03-29 01:59:00 start\n2026-03-29 02:30:00 online\n", 2,
         "gibt es an diesem Tag in der Zeitzone nicht"},
    };
    for (const auto& [tz, text, zeile, grund] : anfang) {
        TempVerzeichnis dir, ablage;
        DateiSchreiben(ablage / "s.txt", text);
        const Lauf l = Sim(Aufruf(dir, ablage / "s.txt"), tz);
        EXPECT_EQ(l.status, 2);
        EXPECT_NE(l.fehler.find(", Zeile " + std::to_string(zeile) + ": "), std::string::npos) << l.fehler;
        EXPECT_NE(l.fehler.find(grund), std::string::npos) << l.fehler;
        EXPECT_TRUE(dir.Dateien().empty());
    }
    TempVerzeichnis dir, ablage;
    DateiSchreiben(ablage / "leer.txt", "# nichts\n");
    const Lauf l = Sim(Aufruf(dir, ablage / "leer.txt"));
    EXPECT_EQ(l.status, 2);
    EXPECT_NE(l.fehler.find("enthält kein Ereignis"), std::string::npos) << l.fehler;
}

// Wednesday 14 January 2026, 10:00 to 10:04 under the City tariff (90-second units, 12 Pfennig),
// online units of 6 seconds at 1 Pfennig, the free time already used up.
const char* const kVierMinuten =
    "2026-01-14 10:00:00 start\n"
    "2026-01-14 10:00:00 signal\n"
    "2026-01-14 10:00:00 online\n"
    "2026-01-14 10:04:00 offline\n"
    "2026-01-14 10:05:00 ende\n";

TEST(SimLauf, VierMinutenCityTarif) {
    Aufbau a;
    const Lauf l = a.Starten(kVierMinuten);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    // The beep comes when 20 seconds of a unit are left: at 70 and at 160 seconds connected. The
    // tick of 69.615 s is the first one that rounds to 70.
    EXPECT_EQ(l.aus,
              "piep 2026-01-14 10:01:09\n"
              "piep 2026-01-14 10:02:39\n"
              "Aktuell.Zeit=240\n"
              "Aktuell.Einheiten=3\n"
              "Aktuell.Telefonkosten=36\n"
              "Aktuell.Onlinezeit=246\n"
              "Aktuell.Onlinekosten=41\n"
              "Aktuell.Gesamtkosten=77\n"
              "Gesamt.Zeit=1240\n"
              "Gesamt.Einheiten=13\n"
              "Gesamt.Telefonkosten=156\n"
              "Gesamt.Onlinezeit=7446\n"
              "Gesamt.Onlinekosten=1031\n"
              "Gesamt.Gesamtkosten=1187\n"
              "ZusatzFreidauer=0\n"
              "LogbuchIndex=5\n"
              "PrivatIndex=1\n");

    const Ini ini = IniLesen(a.dir / "TARIMET.INI");
    EXPECT_TRUE(ini.kaputt.empty());
    EXPECT_EQ(ini.Wert("LOGBUCH", "0005"),
              "14.01.2026 10:00:00|14.01.2026 10:04:00|00:04:00|000003|0000,36|00:04:06|0000,41|0000,77");
    EXPECT_EQ(ini.Wert("LOGBUCH", "0004"),
              "07.01.2026 11:00:00|07.01.2026 11:08:20|00:08:20|000006|0000,72|00:08:24|0000,00|0000,72");
    EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), 5);
    EXPECT_EQ(ini.Zahl("PROGRAMM", "PositionX"), 100);
    const std::vector<std::pair<std::string, long>> aktuell{{"Zeit", 240},          {"Einheiten", 3},
                                                            {"Onlinezeit", 246},    {"Telefonkosten", 36},
                                                            {"Onlinekosten", 41},   {"Gesamtkosten", 77}};
    for (const auto& [k, w] : aktuell) EXPECT_EQ(ini.Zahl("AKTUELL", k, -1), w) << k;
    const std::vector<std::pair<std::string, long>> gesamt{{"Zeit", 1240},          {"Einheiten", 13},
                                                           {"Onlinezeit", 7446},    {"Telefonkosten", 156},
                                                           {"Onlinekosten", 1031},  {"Gesamtkosten", 1187},
                                                           {"ZusatzFreidauer", 0}};
    for (const auto& [k, w] : gesamt) EXPECT_EQ(ini.Zahl("GESAMT", k, -1), w) << k;
    EXPECT_TRUE(DateiLesen(a.dir / "TARIMET.INI").starts_with("; AOL-Kostrix settings\r\n[PROGRAMM]\r\n"));

    const Ini log = IniLesen(a.dir / "TARIMET.LOG");
    EXPECT_TRUE(log.kaputt.empty());
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0003"),
              "14.01.2026 10:00:00|14.01.2026 10:04:00|000240|000003|000036|000246|000041|000077");
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0001"),
              "02.01.2026 20:00:00|02.01.2026 20:10:00|000600|000004|000048|000600|000000|000048|Recherche");
    EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 3);
    EXPECT_EQ(log.Zahl("ALLGEMEIN", "Index"), 1);
}

// The same connection through the manual switches and the free area: the free minute from 10:01
// to 10:02 holds the online units still (31 instead of 41), telephone units go on.
TEST(SimLauf, SchalterUndFreierBereich) {
    struct Fall {
        const char* name;
        Vorgaben vorgaben;
        std::string vorher, waehrend;  // lines before the connection and during it
        long onlinezeit, onlinekosten;
    };
    const std::string frei = "2026-01-14 10:01:00 frei\n2026-01-14 10:02:00 nichtfrei\n";
    const std::string freiOffline = "2026-01-14 09:59:00 frei\n";
    const std::vector<Fall> faelle{
        {"Trägersignal", {}, "", "", 246, 41},
        {"ManuellOnline", {.manuellOnline = true}, "", "", 246, 41},
        {"Abfrage frei", {}, "", frei, 186, 31},
        {"ManuellFrei", {.manuellFrei = true}, "", frei, 186, 31},
        // The manual free-area switch does nothing while offline.
        {"ManuellFrei offline", {.manuellFrei = true}, freiOffline, "", 246, 41},
        // The probe's answer holds from then on, also for a connection begun later.
        {"Abfrage frei vorher", {}, freiOffline, "2026-01-14 10:01:00 nichtfrei\n", 186, 31},
        {"beide manuell", {.manuellOnline = true, .manuellFrei = true}, "", frei, 186, 31},
    };
    for (const Fall& f : faelle) {
        Aufbau a(f.vorgaben);
        const Lauf l = a.Starten("2026-01-14 09:58:00 start\n" + f.vorher + "2026-01-14 10:00:00 online\n" +
                                 f.waehrend + "2026-01-14 10:04:00 offline\n2026-01-14 10:05:00 ende\n");
        const Ausgabe aus = AusgabeLesen(l.aus);
        EXPECT_EQ(l.status, 0) << f.name << l.fehler;
        EXPECT_EQ(aus.werte.at("Aktuell.Zeit"), 240) << f.name;
        EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), 3) << f.name;
        EXPECT_EQ(aus.werte.at("Aktuell.Onlinezeit"), f.onlinezeit) << f.name;
        EXPECT_EQ(aus.werte.at("Aktuell.Onlinekosten"), f.onlinekosten) << f.name;
        EXPECT_EQ(aus.werte.at("Aktuell.Gesamtkosten"), 36 + f.onlinekosten) << f.name;
        EXPECT_EQ(aus.werte.at("LogbuchIndex"), 5) << f.name;
        EXPECT_EQ(aus.zeilen.size(), 15u) << f.name << ": kein Warnton ohne \"signal\"";
        EXPECT_EQ(IniLesen(a.dir / "TARIMET.INI").Wert("LOGBUCH", "0005").value_or("").substr(0, 48),
                  "14.01.2026 10:00:00|14.01.2026 10:04:00|00:04:00")
            << f.name;
    }
}

// Elapsed time does not follow the local clock across the daylight-saving nights.
TEST(SimLauf, ZeitumstellungZaehltDieEchteDauer) {
    struct Fall {
        std::string start, ende;
        long zeit, einheiten;
        std::string logbuch;
    };
    const std::vector<Fall> faelle{
        // Sunday 29 March 2026, 02:00 CET becomes 03:00 CEST: 2 minutes, one 240-second unit.
        {"2026-03-29 01:59:00", "2026-03-29 03:01:00", 120, 1, "29.03.2026 01:59:00|29.03.2026 03:01:00|00:02:00|000001"},
        // Sunday 25 October 2026, 03:00 CEST becomes 02:00 CET: 2 hours 2 minutes, 31 units.
        {"2026-10-25 01:59:00", "2026-10-25 03:01:00", 7320, 31,
         "25.10.2026 01:59:00|25.10.2026 03:01:00|02:02:00|000031"},
        // From the first 02:30 into the second hour, its readings named by their offsets: 39 minutes.
        {"2026-10-25 02:30:00+02:00", "2026-10-25 02:09:00+01:00", 2340, 10,
         "25.10.2026 02:30:00|25.10.2026 02:09:00|00:39:00|000010"},
    };
    for (const Fall& f : faelle) {
        Aufbau a;
        const Lauf l = a.Starten(f.start + " start\n" + f.start + " online\n" + f.ende + " offline\n", "Europe/Berlin");
        const Ausgabe aus = AusgabeLesen(l.aus);
        EXPECT_EQ(l.status, 0) << l.fehler;
        EXPECT_EQ(aus.werte.at("Aktuell.Zeit"), f.zeit) << f.start;
        EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), f.einheiten) << f.start;
        EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), 1000 + f.zeit) << f.start;
        EXPECT_EQ(IniLesen(a.dir / "TARIMET.INI").Wert("LOGBUCH", "0005").value_or("").substr(0, f.logbuch.size()), f.logbuch);
    }
}

// A carrier for less than 2 seconds is annulled: the period counters exactly as before, the
// entry number given back (also in the file, though the run ends without saving), and the next
// connection takes that number. A connection whose last online tick showed 2 seconds stays.
TEST(SimLauf, KurzeVerbindungWirdAnnulliert) {
    struct Fall {
        std::string offline;
        bool annulliert;
    };
    for (const Fall& f : std::vector<Fall>{{"10:00:01.500", true}, {"10:00:02.000", false}}) {
        Aufbau a;
        const Lauf l = a.Starten("2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n2026-01-14 " + f.offline +
                                 " offline\n2026-01-14 10:00:30 absturz\n");
        const Ausgabe aus = AusgabeLesen(l.aus);
        EXPECT_EQ(l.status, 0) << l.fehler;
        const Ini ini = IniLesen(a.dir / "TARIMET.INI");
        const Ini log = IniLesen(a.dir / "TARIMET.LOG");
        if (f.annulliert) {
            for (const char* k : {"Aktuell.Zeit", "Aktuell.Einheiten", "Aktuell.Telefonkosten", "Aktuell.Onlinezeit",
                                  "Aktuell.Onlinekosten", "Aktuell.Gesamtkosten"})
                EXPECT_EQ(aus.werte.at(k), 0) << k;
            EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), 1000);
            EXPECT_EQ(aus.werte.at("Gesamt.Einheiten"), 10);
            EXPECT_EQ(aus.werte.at("Gesamt.Onlinezeit"), 7200);
            EXPECT_EQ(aus.werte.at("Gesamt.Telefonkosten"), 120);
            EXPECT_EQ(aus.werte.at("Gesamt.Onlinekosten"), 990);
            EXPECT_EQ(aus.werte.at("Gesamt.Gesamtkosten"), 1110);
            EXPECT_EQ(aus.werte.at("LogbuchIndex"), 4);
            EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), 4);
            EXPECT_EQ(ini.Zahl("GESAMT", "Gesamtkosten"), 1110);
            EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 2);
            // The annulled entry stays beyond the logbook, with zero counters.
            EXPECT_EQ(ini.Wert("LOGBUCH", "0005"),
                      "14.01.2026 10:00:00|14.01.2026 10:00:01|00:00:00|000000|0000,00|00:00:00|0000,00|0000,00");
        } else {
            EXPECT_EQ(aus.werte.at("Aktuell.Zeit"), 2);
            EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), 1);
            EXPECT_EQ(aus.werte.at("LogbuchIndex"), 5);
            EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), 5);
            EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 3);
            EXPECT_EQ(ini.Wert("LOGBUCH", "0005").value_or("").substr(0, 48), "14.01.2026 10:00:00|14.01.2026 10:00:02|00:00:02");
        }
    }
    // Annulled, then a real connection in the same run: it overwrites the annulled entry 5.
    Aufbau a;
    const Lauf l = a.Starten(
        "2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n2026-01-14 10:00:01 offline\n"
        "2026-01-14 10:01:00 online\n2026-01-14 10:01:30 offline\n");
    EXPECT_EQ(AusgabeLesen(l.aus).werte.at("LogbuchIndex"), 5);
    const Ini ini = IniLesen(a.dir / "TARIMET.INI");
    EXPECT_EQ(ini.Wert("LOGBUCH", "0005").value_or("").substr(0, 48), "14.01.2026 10:01:00|14.01.2026 10:01:30|00:00:30");
    EXPECT_FALSE(ini.Wert("LOGBUCH", "0006").has_value());
}

// Events of the main window: the special tariff, the logbook stepping and clearing.
TEST(SimLauf, SondertarifLogbuchUndLoeschen) {
    Aufbau a({.logbuchMonat = 11});
    // A special tariff of 30-second units instead of 90.
    std::string ini = DateiLesen(a.dir / "TARIMET.INI");
    const std::string sonder = "[TARIF_SONDER]\r\n";
    const size_t p = ini.find(sonder) + sonder.size();
    ini.replace(p, ini.find("[GESAMT]") - p, [] {
        std::string t;
        for (int h = 0; h < 24; ++h) t += (h < 10 ? "0" : "") + std::to_string(h) + "=30\r\n";
        return t + "\r\n";
    }());
    DateiSchreiben(a.dir / "TARIMET.INI", ini);

    const Lauf l = a.Starten(
        "2026-01-14 10:00:00 start\n"
        "2026-01-14 10:00:00 sondertarif\n"
        "2026-01-14 10:00:00 online\n"
        // Switched to "[kein]" after one minute: the private entry so far is written once more.
        "2026-01-14 10:01:00 logbuch\n"
        "2026-01-14 10:02:00 offline\n"
        "2026-01-14 10:03:00 logbuch-loeschen\n"
        "2026-01-14 10:04:00 ende\n");
    const Ausgabe aus = AusgabeLesen(l.aus);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), 5);  // at 0, 30, 60, 90 and 120 s
    EXPECT_EQ(aus.werte.at("Aktuell.Telefonkosten"), 60);
    EXPECT_EQ(aus.werte.at("PrivatIndex"), 0);
    // The new period starts with the base fee; Aktuell is not touched.
    EXPECT_EQ(aus.werte.at("Gesamt.Einheiten"), 0);
    EXPECT_EQ(aus.werte.at("Gesamt.Onlinekosten"), 990);
    EXPECT_EQ(aus.werte.at("Gesamt.Gesamtkosten"), 990);
    EXPECT_EQ(aus.werte.at("LogbuchIndex"), 0);
    const Ini datei = IniLesen(a.dir / "TARIMET.INI");
    // Only the entry numbered 0 may be there: the last connection's line, written with the reset
    // counters, outside the logbook.
    if (datei.abschnitte.count("LOGBUCH")) {
        for (const auto& [k, w] : datei.abschnitte.at("LOGBUCH")) {
            EXPECT_EQ(std::stoi(k), 0) << k << "=" << w;
        }
    }
    EXPECT_EQ(datei.Zahl("PROGRAMM", "LogbuchIndex", -1), 0);
    EXPECT_EQ(datei.Zahl("PROGRAMM", "LogbuchMonat"), 1);  // January
    EXPECT_EQ(datei.Zahl("GESAMT", "Gesamtkosten"), 990);
    const Ini log = IniLesen(a.dir / "TARIMET.LOG");
    EXPECT_EQ(log.Zahl("ALLGEMEIN", "Index", -1), 0);
    EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 3);
    // The stretch up to the switch: 60 seconds, 3 units.
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0003"),
              "14.01.2026 10:00:00|14.01.2026 10:01:00|000060|000003|000036|000066|000011|000047");
}

// A profile that cannot be written: every refused write is reported once, metering goes on and
// the run ends with status 1.
TEST(SimLauf, VerweigertesSchreiben) {
    TempVerzeichnis dir, ablage;
    // A directory in place of TARIMET.INI: nothing can replace it, also not for root.
    std::filesystem::create_directory(dir / "TARIMET.INI");
    DateiSchreiben(ablage / "s.txt", kVierMinuten);
    const Lauf l = Sim(Aufruf(dir, ablage / "s.txt"));
    EXPECT_EQ(l.status, 1);
    // Said once at start, then the refused write with its reason.
    const std::string ini = (dir / "TARIMET.INI").string();
    const std::string art = ini + " ist keine gewöhnliche Datei, sondern ein Verzeichnis.";
    const std::string meldung = "kostrix-sim: " + art + " Sie wird weder gelesen noch beschrieben.\n" +
                                "kostrix-sim: Kann nicht nach " + ini + " schreiben\n" + art + "\n";
    EXPECT_EQ(l.fehler, meldung);
    const Ausgabe aus = AusgabeLesen(l.aus);
    // Defaults without a profile: no tariff tables, so only the first unit of the connection.
    EXPECT_EQ(aus.werte.at("Aktuell.Zeit"), 240);
    EXPECT_EQ(aus.werte.at("Aktuell.Einheiten"), 1);
    EXPECT_EQ(aus.werte.at("Aktuell.Onlinezeit"), 246);
    EXPECT_EQ(aus.werte.at("LogbuchIndex"), 1);
    // TARIMET.LOG is a file of its own and is written at the end.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "TARIMET.LOG"));
}

// The message names the file's full path also when --dir is given relative to the working
// directory (here the test's own).
TEST(SimLauf, VerweigertesSchreibenNenntDenVollenPfad) {
    TempVerzeichnis dir, ablage;
    std::filesystem::create_directory(dir / "TARIMET.INI");
    DateiSchreiben(ablage / "s.txt", kVierMinuten);
    const std::filesystem::path relativ = std::filesystem::relative(dir.Pfad());
    ASSERT_TRUE(relativ.is_relative()) << relativ;
    const Lauf l = Sim({"--dir", relativ.string(), "--trenner", ".:", (ablage / "s.txt").string()});
    EXPECT_EQ(l.status, 1);
    const std::filesystem::path voll = std::filesystem::canonical(dir.Pfad()) / "TARIMET.INI";
    EXPECT_NE(l.fehler.find("\nkostrix-sim: Kann nicht nach " + voll.string() + " schreiben\n" + voll.string() +
                            " ist keine"),
              std::string::npos)
        << l.fehler;
}

TEST(SimLauf, RegionaleTrennerOhneAngabe) {
    Aufbau a;
    const Lauf l = Sim(Aufruf(a.dir, a.Szenario(kVierMinuten), ""), "UTC", "C");
    EXPECT_EQ(l.status, 0) << l.fehler;
    // The C locale writes dates as %m/%d/%y: "/" and ":".
    EXPECT_EQ(IniLesen(a.dir / "TARIMET.INI").Wert("LOGBUCH", "0005").value_or("").substr(0, 39),
              "14/01/2026 10:00:00|14/01/2026 10:04:00");
}

}  // namespace
