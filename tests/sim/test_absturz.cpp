// SPDX-License-Identifier: GPL-3.0-or-later
// The meter dies during a connection - by the "absturz" event and by a real SIGKILL while it
// saves - and the next run goes on from the files with nothing overwritten or torn.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <iostream>
#include <regex>
#include <set>
#include <thread>

#include "tests/sim/Einstellungen.h"
#include "tests/sim/SimHilfen.h"

using namespace simtest;

namespace {

std::vector<std::string> Aufruf(const TempVerzeichnis& dir, const std::filesystem::path& szenario) {
    return {"--dir", dir.Pfad().string(), "--trenner", ".:", szenario.string()};
}

TEST(SimAbsturz, NaechsterLaufNimmtDieNaechsteNummer) {
    TempVerzeichnis dir, ablage;
    DateiSchreiben(dir / "TARIMET.INI", TarimetIni());
    DateiSchreiben(dir / "TARIMET.LOG", TarimetLog());

    DateiSchreiben(ablage / "1.txt",
                   "2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n2026-01-14 10:03:00 absturz\n");
    const Lauf erster = Sim(Aufruf(dir, ablage / "1.txt"));
    EXPECT_EQ(erster.status, 0) << erster.fehler;
    EXPECT_EQ(AusgabeLesen(erster.aus).werte.at("LogbuchIndex"), 5);

    // The connection's entry keeps the marker and the counters of its last unit (at 180 s), and
    // its number is in the file although the program options were never saved.
    const std::string abbruch =
        "14.01.2026 10:00:00|***  Abbruch!!  ***|00:03:00|000003|0000,36|00:03:06|0000,31|0000,67";
    const std::string privatAbbruch =
        "14.01.2026 10:00:00|14.01.2026 10:02:59|000180|000003|000036|000186|000031|000067";
    {
        const Ini ini = IniLesen(dir / "TARIMET.INI");
        EXPECT_EQ(ini.Wert("LOGBUCH", "0005"), abbruch);
        EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), 5);
        const Ini log = IniLesen(dir / "TARIMET.LOG");
        EXPECT_EQ(log.Wert("LOGBUCH_1", "0003"), privatAbbruch);
        EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 3);
    }

    DateiSchreiben(ablage / "2.txt",
                   "2026-01-14 11:00:00 start\n2026-01-14 11:00:00 online\n2026-01-14 11:01:00 offline\n"
                   "2026-01-14 11:02:00 ende\n");
    const Lauf zweiter = Sim(Aufruf(dir, ablage / "2.txt"));
    EXPECT_EQ(zweiter.status, 0) << zweiter.fehler;
    const Ausgabe aus = AusgabeLesen(zweiter.aus);
    EXPECT_EQ(aus.werte.at("LogbuchIndex"), 6);
    // The period counters go on from what the crashed run had saved at its last unit.
    EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), 1000 + 180 + 60);
    EXPECT_EQ(aus.werte.at("Gesamt.Einheiten"), 10 + 3 + 1);
    EXPECT_EQ(aus.werte.at("Gesamt.Onlinezeit"), 7200 + 186 + 66);
    EXPECT_EQ(aus.werte.at("Gesamt.Gesamtkosten"), 1110 + 67 + 23);

    const Ini ini = IniLesen(dir / "TARIMET.INI");
    EXPECT_EQ(ini.Wert("LOGBUCH", "0005"), abbruch);
    EXPECT_EQ(ini.Wert("LOGBUCH", "0006"),
              "14.01.2026 11:00:00|14.01.2026 11:01:00|00:01:00|000001|0000,12|00:01:06|0000,11|0000,23");
    EXPECT_EQ(ini.Wert("LOGBUCH", "0004"),
              "07.01.2026 11:00:00|07.01.2026 11:08:20|00:08:20|000006|0000,72|00:08:24|0000,00|0000,72");
    EXPECT_EQ(ini.Zahl("PROGRAMM", "LogbuchIndex"), 6);
    const Ini log = IniLesen(dir / "TARIMET.LOG");
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0003"), privatAbbruch);
    EXPECT_EQ(log.Wert("LOGBUCH_1", "0004"),
              "14.01.2026 11:00:00|14.01.2026 11:01:00|000060|000001|000012|000066|000011|000023");
    EXPECT_EQ(log.Zahl("ALLGEMEIN", "Eintraege_1"), 4);
}

// What the files hold after a run, as far as the next run must keep it.
struct Stand {
    long logbuchIndex = 0, eintraege = 0;
    std::map<int, std::string> logbuch, privat;
    long gesamtZeit = 0, gesamtEinheiten = 0;
};

const std::regex kAllgemeineZeile(
    R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\|(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d|\*\*\*  Abbruch!!  \*\*\*))"
    R"(\|\d\d:\d\d:\d\d\|\d{6}\|\d{4},\d\d\|\d\d:\d\d:\d\d\|\d{4},\d\d\|\d{4},\d\d)");
const std::regex kPrivateZeile(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\|\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d(\|\d{6}){6}(\|.*)?)");

std::string Zeile(const std::map<int, std::string>& eintraege, int n) {
    const auto it = eintraege.find(n);
    return it == eintraege.end() ? "(fehlte)" : it->second;
}

// Checks that both files are whole and consistent and that nothing of `vorher` was overwritten;
// entries added since must carry the date of this run. Returns the new state.
Stand Pruefen(const TempVerzeichnis& dir, const Stand& vorher, const std::string& datum, const std::string& wo) {
    SCOPED_TRACE(wo);
    Stand s;
    const Ini ini = IniLesen(dir / "TARIMET.INI");
    EXPECT_TRUE(ini.kaputt.empty()) << ini.kaputt.front();
    EXPECT_TRUE(ini.endetMitZeilenende);
    s.logbuchIndex = ini.Zahl("PROGRAMM", "LogbuchIndex", -1);
    EXPECT_GE(s.logbuchIndex, vorher.logbuchIndex);
    if (ini.abschnitte.count("LOGBUCH"))
        for (const auto& [k, w] : ini.abschnitte.at("LOGBUCH")) {
            EXPECT_TRUE(std::regex_match(w, kAllgemeineZeile)) << k << "=" << w;
            s.logbuch[std::stoi(k)] = w;
        }
    for (int n = 1; n <= s.logbuchIndex; ++n) {
        if (!s.logbuch.count(n)) {
            ADD_FAILURE() << "Eintrag " << n << " fehlt";
            continue;
        }
        if (n <= vorher.logbuchIndex) {
            EXPECT_EQ(s.logbuch[n], Zeile(vorher.logbuch, n)) << "Eintrag " << n << " überschrieben";
        } else if (!datum.empty()) {
            EXPECT_EQ(s.logbuch[n].substr(0, 10), datum) << "Eintrag " << n;
        }
    }
    for (const char* abschnitt : {"AKTUELL", "GESAMT"})
        EXPECT_EQ(ini.Zahl(abschnitt, "Gesamtkosten"),
                  ini.Zahl(abschnitt, "Telefonkosten") + ini.Zahl(abschnitt, "Onlinekosten"))
            << abschnitt;
    s.gesamtZeit = ini.Zahl("GESAMT", "Zeit");
    s.gesamtEinheiten = ini.Zahl("GESAMT", "Einheiten");
    EXPECT_GE(s.gesamtZeit, vorher.gesamtZeit);
    EXPECT_GE(s.gesamtEinheiten, vorher.gesamtEinheiten);

    const Ini log = IniLesen(dir / "TARIMET.LOG");
    EXPECT_TRUE(log.kaputt.empty()) << log.kaputt.front();
    EXPECT_TRUE(log.endetMitZeilenende);
    EXPECT_EQ(log.Wert("ALLGEMEIN", "Anzahl"), "1");
    EXPECT_EQ(log.Wert("ALLGEMEIN", "Index"), "1");
    EXPECT_EQ(log.Wert("ALLGEMEIN", "Beschreibung_1"), "Arbeit");
    s.eintraege = log.Zahl("ALLGEMEIN", "Eintraege_1", -1);
    EXPECT_GE(s.eintraege, vorher.eintraege);
    if (log.abschnitte.count("LOGBUCH_1"))
        for (const auto& [k, w] : log.abschnitte.at("LOGBUCH_1")) {
            EXPECT_TRUE(std::regex_match(w, kPrivateZeile)) << k << "=" << w;
            s.privat[std::stoi(k)] = w;
        }
    for (int n = 1; n <= s.eintraege; ++n) {
        if (!s.privat.count(n)) {
            ADD_FAILURE() << "privater Eintrag " << n << " fehlt";
            continue;
        }
        if (n <= vorher.eintraege) {
            EXPECT_EQ(s.privat[n], Zeile(vorher.privat, n)) << "privater Eintrag " << n << " überschrieben";
        } else if (!datum.empty()) {
            EXPECT_EQ(s.privat[n].substr(0, 10), datum) << "privater Eintrag " << n;
        }
    }
    return s;
}

// Connections of 20 seconds with a pause of one second, for twelve hours, with units of one
// second: two saves of TARIMET.INI and two of TARIMET.LOG every second of the connection, far
// more than a run gets through before it is killed.
std::string LangesSzenario(const std::string& tag) {
    std::string s = tag + " 08:00:00 start\n";
    char zeile[64];
    for (int t = 0; t < 12 * 3600; t += 21) {
        for (const auto& [sekunde, ereignis] : {std::pair{t, "online"}, std::pair{t + 20, "offline"}}) {
            std::snprintf(zeile, sizeof zeile, "%s %02d:%02d:%02d %s\n", tag.c_str(), 8 + sekunde / 3600,
                          sekunde / 60 % 60, sekunde % 60, ereignis);
            s += zeile;
        }
    }
    return s;
}

std::string Tag(int i) {
    char t[32];
    std::snprintf(t, sizeof t, "2026-02-%02d", i + 1);
    return t;
}

std::string DatumImLogbuch(int i) {
    char t[32];
    std::snprintf(t, sizeof t, "%02d.02.2026", i + 1);
    return t;
}

TEST(SimAbsturz, SigkillBeimSpeichern) {
    TempVerzeichnis dir, ablage;
    DateiSchreiben(dir / "TARIMET.INI", TarimetIni({.einheitDauer = 1, .onlineDauer = 1}));
    DateiSchreiben(dir / "TARIMET.LOG", TarimetLog());
    Stand stand = Pruefen(dir, Stand{}, "", "vorher");
    std::set<long> abgebrochen;  // entries that may keep the marker: the last of each killed run

    const std::vector<int> wartezeitenMs{0, 2, 5, 10, 20, 35, 50, 75, 100, 150,
                                         200, 275, 350, 450, 550, 700, 850, 1000, 1200, 1500};
    for (size_t i = 0; i < wartezeitenMs.size(); ++i) {
        const auto szenario = ablage / ("lang" + std::to_string(i) + ".txt");
        DateiSchreiben(szenario, LangesSzenario(Tag(static_cast<int>(i))));
        const pid_t pid = SimStarten(Aufruf(dir, szenario), "UTC", ablage / "aus", ablage / "fehler");
        // The moment of the kill is the test's subject: spread over the run and its saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(wartezeitenMs[i]));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        const Lauf l = SimWarten(pid, ablage / "aus", ablage / "fehler");
        ASSERT_EQ(l.signal, SIGKILL) << "Lauf " << i << " endete vor dem Abbruch: " << l.fehler;
        EXPECT_EQ(l.fehler, "");
        stand = Pruefen(dir, stand, DatumImLogbuch(static_cast<int>(i)), "nach Abbruch " + std::to_string(i));
        abgebrochen.insert(stand.logbuchIndex);
        if (HasFailure()) return;
    }
    std::vector<std::string> uebrig;
    for (const std::string& name : dir.Dateien())
        if (name != "TARIMET.INI" && name != "TARIMET.LOG") uebrig.push_back(name);
    std::cout << "[          ] " << stand.logbuchIndex << " Verbindungen in 20 abgebrochenen Läufen, "
              << stand.eintraege << " private Einträge, " << uebrig.size() << " liegengebliebene Dateien\n";

    // A run to its end after all that: it continues on the last saved state.
    DateiSchreiben(ablage / "schluss.txt",
                   "2026-02-25 10:00:00 start\n2026-02-25 10:00:00 online\n2026-02-25 10:00:30 offline\n"
                   "2026-02-25 10:01:00 ende\n");
    const Lauf l = Sim(Aufruf(dir, ablage / "schluss.txt"));
    ASSERT_EQ(l.status, 0) << l.fehler;
    const Ausgabe aus = AusgabeLesen(l.aus);
    EXPECT_EQ(aus.werte.at("LogbuchIndex"), stand.logbuchIndex + 1);
    EXPECT_EQ(aus.werte.at("Gesamt.Einheiten"), stand.gesamtEinheiten + aus.werte.at("Aktuell.Einheiten"));
    EXPECT_EQ(aus.werte.at("Gesamt.Zeit"), stand.gesamtZeit + 30);
    const Stand schluss = Pruefen(dir, stand, "25.02.2026", "nach dem letzten Lauf");
    EXPECT_EQ(schluss.logbuch.at(stand.logbuchIndex + 1).substr(0, 39), "25.02.2026 10:00:00|25.02.2026 10:00:30");
    for (const auto& [n, zeile] : schluss.logbuch) {
        if (n <= schluss.logbuchIndex && zeile.find("***  Abbruch!!  ***") != std::string::npos) {
            EXPECT_TRUE(abgebrochen.count(n)) << "Eintrag " << n << " ohne Ende, aber kein Abbruch: " << zeile;
        }
    }
}

}  // namespace
