// SPDX-License-Identifier: GPL-3.0-or-later
// kostrix-sim beside a meter that counts with the same files: it refuses and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/file.h>

#include <csignal>
#include <chrono>
#include <sstream>
#include <thread>
#include <sys/stat.h>

#include "tests/sim/Einstellungen.h"
#include "tests/sim/SimHilfen.h"

using namespace simtest;

namespace {

// Another process that holds the meter's lock on a directory, as a running AOL-Kostrix does,
// until it is let go.
class FremderZaehler {
public:
    explicit FremderZaehler(const std::filesystem::path& verzeichnis) {
        int bereit[2], ende[2];
        if (pipe(bereit) != 0 || pipe(ende) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(bereit[0]);
            close(ende[1]);
            const int fd = open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY);
            const char ok = (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
            if (write(bereit[1], &ok, 1) != 1) _exit(1);
            char c;
            while (read(ende[0], &c, 1) > 0) {
            }
            _exit(0);
        }
        close(bereit[1]);
        close(ende[0]);
        ende_ = ende[1];
        char ok = 0;
        if (read(bereit[0], &ok, 1) != 1 || ok != 1) throw std::runtime_error("Sperre nicht genommen");
        close(bereit[0]);
    }
    ~FremderZaehler() { Loslassen(); }
    void Loslassen() {
        if (pid_ <= 0) return;
        close(ende_);
        int st = 0;
        waitpid(pid_, &st, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int ende_ = -1;
};

}  // namespace

TEST(SimSperre, NebenEinemLaufendenZaehlerNichtsGeschrieben) {
    TempVerzeichnis dir, szenarien;
    DateiSchreiben(dir / "TARIMET.INI", TarimetIni());
    DateiSchreiben(dir / "TARIMET.LOG", TarimetLog());
    const std::string ini = DateiLesen(dir / "TARIMET.INI"), log = DateiLesen(dir / "TARIMET.LOG");
    DateiSchreiben(szenarien / "s.txt",
                   "2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n2026-01-14 10:03:00 offline\n"
                   "2026-01-14 10:04:00 ende\n");
    const std::vector<std::string> aufruf{"--dir", dir.Pfad().string(), "--trenner", ".:", (szenarien / "s.txt").string()};

    {
        FremderZaehler zaehler(dir.Pfad());
        const Lauf l = Sim(aufruf);
        EXPECT_EQ(l.status, 3);
        EXPECT_NE(l.fehler.find("Mit den Dateien in " + dir.Pfad().string() + "/ zählt bereits ein Gebührenzähler"),
                  std::string::npos)
            << l.fehler;
        EXPECT_NE(l.fehler.find("schreibt nichts"), std::string::npos) << l.fehler;
        EXPECT_EQ(l.aus, "");
        EXPECT_EQ(DateiLesen(dir / "TARIMET.INI"), ini);
        EXPECT_EQ(DateiLesen(dir / "TARIMET.LOG"), log);
        EXPECT_EQ(dir.Dateien(), (std::vector<std::string>{"TARIMET.INI", "TARIMET.LOG"}));
    }

    // Once that meter has ended, the same run goes through.
    const Lauf l = Sim(aufruf);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_NE(DateiLesen(dir / "TARIMET.INI"), ini);
}

TEST(SimSperre, RueckgabewertInDerHilfe) {
    const Lauf l = Sim({"--help"});
    std::string text = l.aus;  // the words as they stand, whatever the line breaks
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find("3 mit den Dateien im VERZEICHNIS zählt gerade AOL-Kostrix oder eine andere Simulation"),
              std::string::npos)
        << l.aus;
}

namespace {

// Whether process `pid` holds an flock on the file with inode `ino`, as /proc/locks tells.
bool HaeltSperre(pid_t pid, ino_t ino) {
    std::ifstream locks("/proc/locks");
    std::string zeile;
    while (std::getline(locks, zeile)) {
        std::istringstream w(zeile);
        std::string nr, art, beratend, modus, geraet;
        long prozess = 0;
        if (!(w >> nr >> art >> beratend >> modus >> prozess >> geraet) || art != "FLOCK" || prozess != pid) continue;
        const size_t doppel = geraet.rfind(':');
        if (doppel != std::string::npos && std::stoull(geraet.substr(doppel + 1)) == ino) return true;
    }
    return false;
}

// Whether every thread of process `pid` is stopped (state "T" in /proc).
bool Angehalten(pid_t pid) {
    const std::filesystem::path aufgaben = "/proc/" + std::to_string(pid) + "/task";
    std::error_code f;
    for (const auto& t : std::filesystem::directory_iterator(aufgaben, f)) {
        std::ifstream stat(t.path() / "stat");
        std::string zeile;
        std::getline(stat, zeile);
        const size_t klammer = zeile.rfind(')');
        if (klammer == std::string::npos || klammer + 2 >= zeile.size() || zeile[klammer + 2] != 'T') return false;
    }
    return !f;
}

}  // namespace

// Two simulations on the same real files, the second reaching them through symbolic links: the
// second refuses as beside any other meter, and the first counts on undisturbed.
TEST(SimSperre, ZweiteSimulationUeberVerknuepfungenWeistAb) {
    const struct {
        const char* fall;
        bool dateienVerknuepft;  // TARIMET.INI and TARIMET.LOG are links into the real folder
        bool nurIni;             // only TARIMET.INI is a link, TARIMET.LOG is a file of its own
        bool ordnerVerknuepft;   // the second folder is a link to the real one
    } faelle[] = {
        {"beide Dateien verknuepft", true, false, false},
        {"nur TARIMET.INI verknuepft", false, true, false},
        {"Ordner verknuepft", false, false, true},
    };
    for (const auto& f : faelle) {
        TempVerzeichnis wurzel, szenarien;
        const std::filesystem::path echt = wurzel / "echt", erster = wurzel / "erster", zweiter = wurzel / "zweiter";
        std::filesystem::create_directory(echt);
        DateiSchreiben(echt / "TARIMET.INI", TarimetIni());
        DateiSchreiben(echt / "TARIMET.LOG", TarimetLog());
        for (const auto& ordner : {erster, zweiter}) {
            if (f.ordnerVerknuepft) {
                std::filesystem::create_directory_symlink(echt, ordner);
                continue;
            }
            std::filesystem::create_directory(ordner);
            std::filesystem::create_symlink(echt / "TARIMET.INI", ordner / "TARIMET.INI");
            if (f.nurIni) DateiSchreiben(ordner / "TARIMET.LOG", TarimetLog());
            else std::filesystem::create_symlink("../echt/TARIMET.LOG", ordner / "TARIMET.LOG");
        }
        // The first one counts an hour of 6-second units, long enough to be stopped while it runs.
        DateiSchreiben(szenarien / "lang.txt",
                       "2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n2026-01-14 11:00:00 offline\n"
                       "2026-01-14 11:00:30 ende\n");
        DateiSchreiben(szenarien / "kurz.txt",
                       "2026-01-14 12:00:00 start\n2026-01-14 12:00:00 online\n2026-01-14 12:03:00 offline\n"
                       "2026-01-14 12:04:00 ende\n");

        struct stat echtInfo {};
        ASSERT_EQ(stat(echt.c_str(), &echtInfo), 0);
        const pid_t pid = SimStarten({"--dir", erster.string(), "--trenner", ".:", (szenarien / "lang.txt").string()},
                                     "UTC", szenarien / "aus", szenarien / "fehler");
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HaeltSperre(pid, echtInfo.st_ino) && std::chrono::steady_clock::now() < frist)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(HaeltSperre(pid, echtInfo.st_ino)) << f.fall;
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        // The signal is delivered after kill returns: wait until every thread stands still.
        while (!Angehalten(pid) && std::chrono::steady_clock::now() < frist)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(Angehalten(pid)) << f.fall;
        const std::string ini = DateiLesen(echt / "TARIMET.INI");

        const Lauf zweiterLauf = Sim({"--dir", zweiter.string(), "--trenner", ".:", (szenarien / "kurz.txt").string()});
        EXPECT_EQ(zweiterLauf.status, 3) << f.fall << zweiterLauf.fehler;
        EXPECT_NE(zweiterLauf.fehler.find("zählt bereits ein Gebührenzähler"), std::string::npos) << zweiterLauf.fehler;
        EXPECT_EQ(DateiLesen(echt / "TARIMET.INI"), ini) << f.fall;

        ASSERT_EQ(kill(pid, SIGCONT), 0);
        const Lauf ersterLauf = SimWarten(pid, szenarien / "aus", szenarien / "fehler");
        EXPECT_EQ(ersterLauf.status, 0) << f.fall << ersterLauf.fehler;
        EXPECT_EQ(AusgabeLesen(ersterLauf.aus).werte.at("Aktuell.Zeit"), 3600) << f.fall;
        // Once the first has ended, the second goes through the same links.
        const Lauf danach = Sim({"--dir", zweiter.string(), "--trenner", ".:", (szenarien / "kurz.txt").string()});
        EXPECT_EQ(danach.status, 0) << f.fall << danach.fehler;
    }
}

// A link to a device is never read nor written: the lock stays in the link's own folder, so
// two meters whose TARIMET.INI points at /dev/zero do not shut each other out through /dev.
TEST(SimSperre, VerknuepfungAufEinGeraetSperrtNichtDessenOrdner) {
    // A shared lock on /dev, as a second such meter would hold it: a meter that tries to lock
    // /dev is refused, and copies of this test running at once do not refuse each other.
    const int dev = open("/dev", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dev, 0);
    ASSERT_EQ(flock(dev, LOCK_SH), 0);
    TempVerzeichnis dir, szenarien;
    std::filesystem::create_symlink("/dev/zero", dir / "TARIMET.INI");
    DateiSchreiben(dir / "TARIMET.LOG", TarimetLog());
    DateiSchreiben(szenarien / "kurz.txt",
                   "2026-01-14 12:00:00 start\n2026-01-14 12:00:00 online\n2026-01-14 12:03:00 offline\n"
                   "2026-01-14 12:04:00 ende\n");
    const Lauf l = Sim({"--dir", dir.Pfad().string(), "--trenner", ".:", (szenarien / "kurz.txt").string()});
    // Refused writes of the device (status 1), not "another meter counts" (status 3).
    EXPECT_EQ(l.status, 1) << l.fehler;
    EXPECT_EQ(l.fehler.find("zählt bereits ein Gebührenzähler"), std::string::npos) << l.fehler;
    close(dev);
}
