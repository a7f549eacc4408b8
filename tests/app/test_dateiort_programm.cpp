// SPDX-License-Identifier: GPL-3.0-or-later
// Where the real program keeps its files: started as a user starts it, with its own home and
// data folder, and ended by SIGTERM, which saves as closing the window does.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/AtomareDatei.h"
#include "tests/hilfen/Unlesbar.h"
#include "tests/hilfen/Warten.h"

namespace fs = std::filesystem;

namespace {

bool Belegt(const fs::path& verzeichnis) {
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool belegt = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return belegt;
}

std::string Lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

class DateiortProgramm : public ::testing::Test {
protected:
    void SetUp() override {
        char muster[] = "/tmp/kostrix-dateiort-XXXXXX";
        wurzel = ::mkdtemp(muster);
        programmOrdner = wurzel / "programm";
        heim = wurzel / "heim";
        daten = wurzel / "daten";
        fs::create_directories(programmOrdner);
        fs::create_directories(heim);
        fs::copy_file(KOSTRIX_PROGRAMM, programmOrdner / "aol-kostrix");
    }
    void TearDown() override { fs::remove_all(wurzel); }

    // Runs the program until it holds the lock of `erwartet`, then ends it with SIGTERM.
    // False when it never locked that folder (it chose another one).
    bool LaufenBis(const fs::path& erwartet, const std::vector<std::string>& argumente = {},
                   const std::function<void()>& waehrenddessen = {}) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("HOME", heim.c_str(), 1);
            ::setenv("XDG_DATA_HOME", daten.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (heim / ".config").c_str(), 1);
            const std::string programm = (programmOrdner / "aol-kostrix").string();
            std::vector<char*> argv{const_cast<char*>(programm.c_str())};
            for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(programm.c_str(), argv.data());
            ::_exit(127);
        }
        // Until the program is up: its signal handlers set and its event loop waiting, so that
        // the signal ends the meter with its saves. It took its lock before.
        EXPECT_TRUE(WartenBis([&] { return ProgrammBereit(pid); })) << "the program did not come up";
        const bool gesperrt = Belegt(erwartet);
        if (gesperrt && waehrenddessen) waehrenddessen();
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return gesperrt;
    }

    fs::path wurzel, programmOrdner, heim, daten;
};

TEST_F(DateiortProgramm, OhneIniImDatenordner) {
    ASSERT_TRUE(LaufenBis(daten / "aol-kostrix"));
    EXPECT_TRUE(fs::exists(daten / "aol-kostrix/TARIMET.INI"));
    EXPECT_FALSE(fs::exists(programmOrdner / "TARIMET.INI"));
    EXPECT_FALSE(fs::exists(programmOrdner / "TARIMET.LOG"));
}

TEST_F(DateiortProgramm, MitIniBeimProgramm) {
    std::ofstream(programmOrdner / "TARIMET.INI") << "[ALLGEMEIN]\r\nEinheitenKosten=23\r\n";
    ASSERT_TRUE(LaufenBis(programmOrdner));
    EXPECT_NE(Lesen(programmOrdner / "TARIMET.INI").find("EinheitenKosten=23"), std::string::npos);
    EXPECT_NE(Lesen(programmOrdner / "TARIMET.INI").find("[PROGRAMM]"), std::string::npos);  // saved at the end
    EXPECT_FALSE(fs::exists(daten));
}

TEST_F(DateiortProgramm, VerzeichnisGehtVor) {
    std::ofstream(programmOrdner / "TARIMET.INI") << "[ALLGEMEIN]\r\nEinheitenKosten=23\r\n";
    const std::string vorher = Lesen(programmOrdner / "TARIMET.INI");
    fs::create_directories(wurzel / "anders");
    ASSERT_TRUE(LaufenBis(wurzel / "anders", {"--verzeichnis", (wurzel / "anders").string()}));
    EXPECT_TRUE(fs::exists(wurzel / "anders/TARIMET.INI"));
    EXPECT_EQ(Lesen(programmOrdner / "TARIMET.INI"), vorher);
    EXPECT_FALSE(fs::exists(daten));
}

// The export of the command line reads beside a running meter, which holds the files' lock.
TEST_F(DateiortProgramm, CsvExportNebenDemLaufendenZaehler) {
    const fs::path ordner = wurzel / "dateien";
    fs::create_directories(ordner);
    std::ofstream(ordner / "TARIMET.INI", std::ios::binary)
        << "[PROGRAMM]\r\nLogbuchIndex=1\r\nManuellOnline=1\r\n[LOGBUCH]\r\n"
           "0001=24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96\r\n";
    std::ofstream(ordner / "TARIMET.LOG", std::ios::binary)
        << "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=Familie\r\nEintraege_1=1\r\n[LOGBUCH_1]\r\n"
           "0001=03.02.1996 20:15:00|03.02.1996 20:31:42|001002|000005|000060|001008|000000|000060|Oma; \"Geburtstag\"\r\n";
    const std::string programm = (programmOrdner / "aol-kostrix").string();
    auto exportieren = [&](const std::string& argumente) {
        const std::string befehl = "'" + programm + "' --verzeichnis '" + ordner.string() + "' " + argumente +
                                   " 2>'" + (wurzel / "fehler.txt").string() + "'";
        const int status = std::system(befehl.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    int allgemein = -1, privat = -1, unbenutzt = -1;
    ASSERT_TRUE(LaufenBis(ordner, {"--verzeichnis", ordner.string()}, [&] {
        allgemein = exportieren("--csv '" + (wurzel / "allgemein.csv").string() + "'");
        privat = exportieren("--csv '" + (wurzel / "privat.csv").string() + "' --privat 1");
        unbenutzt = exportieren("--csv '" + (wurzel / "leer.csv").string() + "' --privat 3");
        EXPECT_TRUE(Belegt(ordner));  // the meter still runs
    }));
    EXPECT_EQ(allgemein, 0);
    EXPECT_EQ(Lesen(wurzel / "allgemein.csv"),
              "\xEF\xBB\xBF" "Eintrag;Startdatum- /Zeit;Stopdatum- /Zeit;Verb.Dauer;Einheiten;Telefonkosten;"
              "Onlinezeit;Onlinekosten;Gesamtkosten\r\n"
              "1;24.12.1996 13:45:10;24.12.1996 14:02:36;00:17:26;8;0,96;00:17:30;0,00;0,96\r\n");
    EXPECT_EQ(privat, 0);
    EXPECT_NE(Lesen(wurzel / "privat.csv").find(";0,60;\"Oma; \"\"Geburtstag\"\"\"\r\n"), std::string::npos);
    EXPECT_EQ(unbenutzt, 1);
    EXPECT_EQ(Lesen(wurzel / "fehler.txt"), "aol-kostrix: Das private Logbuch 3 gibt es nicht.\n");
    EXPECT_FALSE(fs::exists(wurzel / "leer.csv"));
}

// A folder whose name is no UTF-8 (an "ä" in Latin-1), under the C locale: the export finds
// the files in it and writes the CSV into it, with the name's bytes as they are.
TEST_F(DateiortProgramm, CsvExportAusOrdnerMitNamenOhneUtf8) {
    const fs::path ordner = wurzel / "D\xE4teien";
    fs::create_directories(ordner);
    std::ofstream(ordner / "TARIMET.INI", std::ios::binary)
        << "[PROGRAMM]\r\nLogbuchIndex=1\r\n[LOGBUCH]\r\n"
           "0001=24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96\r\n";
    for (const char* form : {"--verzeichnis '%s' --csv '%s/aus.csv'", "--verzeichnis='%s' --csv='%s/aus.csv'"}) {
        fs::remove(ordner / "aus.csv");
        std::string argumente = form;
        for (size_t stelle; (stelle = argumente.find("%s")) != std::string::npos;)
            argumente.replace(stelle, 2, ordner.string());
        const std::string befehl = "LC_ALL=C '" + (programmOrdner / "aol-kostrix").string() + "' " + argumente +
                                   " 2>'" + (wurzel / "fehler.txt").string() + "'";
        const int status = std::system(befehl.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << form << ": " << Lesen(wurzel / "fehler.txt");
        EXPECT_NE(Lesen(ordner / "aus.csv").find("1;24.12.1996 13:45:10;24.12.1996 14:02:36;"), std::string::npos) << form;
    }
}

// What the start cannot use is named on standard error once, however long the meter runs: a
// cost limit that is no number (which the file keeps through the saves of closing) and an
// interface name that no interface can bear.
TEST_F(DateiortProgramm, StartNenntUnbrauchbareEinstellungenEinmal) {
    const fs::path ordner = wurzel / "dateien";
    fs::create_directories(ordner);
    std::ofstream(ordner / "TARIMET.INI", std::ios::binary)
        << "[PROGRAMM]\r\nNetzwerkschnittstelle=a/b\r\n[ALLGEMEIN]\r\nOnlineAbrechnung=0\r\nKostengrenze=abc\r\n"
           "[TARIF_WERKTAGS]\r\n00=90\r\n";  // no reminder, tariffs: no box waits before the first tick
    const fs::path fehler = wurzel / "fehler.txt";
    const std::string grenze = "der Wert \"abc\" für Kostengrenze ist keine Zahl";
    const std::string netz = "aol-kostrix: Die Netzwerkschnittstelle \"a/b\" enthält \"/\"; sie wird nicht gefragt.\n";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("HOME", heim.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (heim / ".config").c_str(), 1);
        const int fd = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        const std::string programm = (programmOrdner / "aol-kostrix").string();
        ::execl(programm.c_str(), programm.c_str(), "--verzeichnis", ordner.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    EXPECT_TRUE(WartenBis([&] { return Lesen(fehler).find(netz) != std::string::npos; })) << Lesen(fehler);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // a few ticks more
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string text = Lesen(fehler);
    for (const std::string& meldung : {grenze, netz}) {
        const size_t erste = text.find(meldung);
        EXPECT_NE(erste, std::string::npos) << text;
        EXPECT_EQ(text.find(meldung, erste + 1), std::string::npos) << text;
    }
    EXPECT_NE(Lesen(ordner / "TARIMET.INI").find("Kostengrenze=abc\r\n"), std::string::npos) << Lesen(ordner / "TARIMET.INI");
}

// The meter locks the folder its files really lie in: a second meter reaching them through
// links of its own sees the lock.
TEST_F(DateiortProgramm, SperreLiegtBeiDenEchtenDateien) {
    const fs::path echt = wurzel / "echt", verknuepft = wurzel / "verknuepft";
    fs::create_directories(echt);
    fs::create_directories(verknuepft);
    std::ofstream(echt / "TARIMET.INI", std::ios::binary) << "[ALLGEMEIN]\r\nEinheitenKosten=23\r\n";
    fs::create_symlink(echt / "TARIMET.INI", verknuepft / "TARIMET.INI");
    fs::create_symlink("../echt/TARIMET.LOG", verknuepft / "TARIMET.LOG");
    EXPECT_TRUE(LaufenBis(echt, {"--verzeichnis", verknuepft.string()}));
    EXPECT_TRUE(fs::is_symlink(verknuepft / "TARIMET.INI"));
    EXPECT_NE(Lesen(echt / "TARIMET.INI").find("[PROGRAMM]"), std::string::npos);  // saved at the end, through the link
}

// A logbook that cannot be read is no empty logbook: the export names the file and its reason
// and ends with status 1, writing no CSV.
TEST_F(DateiortProgramm, CsvExportEinesUnlesbarenLogbuchs) {
    const fs::path ordner = wurzel / "dateien";
    fs::create_directories(ordner);
    std::ofstream(ordner / "TARIMET.INI", std::ios::binary)
        << "[PROGRAMM]\r\nLogbuchIndex=1\r\n[LOGBUCH]\r\n"
           "0001=24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96\r\n";
    std::ofstream(ordner / "TARIMET.LOG", std::ios::binary)
        << "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=Familie\r\nEintraege_1=0\r\n";
    // The program must be reachable for the user it runs as.
    fs::permissions(wurzel, fs::perms(0755));
    unlesbar::Uebergeben({ordner, ordner / "TARIMET.INI", ordner / "TARIMET.LOG"});
    const struct {
        const char* datei;
        const char* privat;
    } faelle[] = {{"TARIMET.INI", ""}, {"TARIMET.LOG", " --privat 1"}};
    for (const auto& f : faelle) {
        fs::permissions(ordner / "TARIMET.INI", fs::perms(0600));
        fs::permissions(ordner / "TARIMET.LOG", fs::perms(0600));
        unlesbar::Sperren(ordner / f.datei);
        const std::string befehl = unlesbar::Befehlsvorsatz() + "'" + (programmOrdner / "aol-kostrix").string() +
                                   "' --verzeichnis '" + ordner.string() + "' --csv '" + (ordner / "aus.csv").string() +
                                   "'" + f.privat + " 2>'" + (wurzel / "fehler.txt").string() + "'";
        const int status = std::system(befehl.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << f.datei;
        EXPECT_EQ(Lesen(wurzel / "fehler.txt"), "aol-kostrix: " + (ordner / f.datei).string() +
                                                    " kann nicht gelesen werden: " + SystemGrund(EACCES) + ".\n")
            << f.datei;
        EXPECT_FALSE(fs::exists(ordner / "aus.csv")) << f.datei;
    }
}

}  // namespace
