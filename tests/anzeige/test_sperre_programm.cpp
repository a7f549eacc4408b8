// SPDX-License-Identifier: GPL-3.0-or-later
// kostrix-sim beside the real program on the same files: the simulator finds the program's lock.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/sim/Einstellungen.h"
#include "tests/sim/SimHilfen.h"
#include "tests/hilfen/Warten.h"

using namespace simtest;

namespace {

// True once another process holds the meter's lock on the directory.
bool Belegt(const std::filesystem::path& verzeichnis) {
    // A fresh open gives its own open file description, and flock locks belong to that, so a lock
    // held by another process conflicts with this one.
    const int fd = open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    // LOCK_NB answers at once instead of waiting. If the lock is free, this call takes it for a
    // moment and the close below gives it back, so asking leaves nothing locked.
    const bool belegt = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return belegt;
}

TEST(SperreMitProgramm, SimulatorNebenDemLaufendenProgramm) {
    TempVerzeichnis dir, szenarien;
    DateiSchreiben(dir / "TARIMET.INI", TarimetIni());
    DateiSchreiben(dir / "TARIMET.LOG", TarimetLog());
    // The program gets no directory argument; it is started from a copy inside dir, and it is dir
    // whose lock the test waits for.
    const std::filesystem::path programm = dir / "aol-kostrix";
    std::filesystem::copy_file(KOSTRIX_PROGRAMM, programm);
    DateiSchreiben(szenarien / "s.txt", "2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n"
                                        "2026-01-14 10:03:00 offline\n2026-01-14 10:04:00 ende\n");

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the child without running the exit handlers
        // inherited from the test process.
        _exit(127);
    }
    WartenBis([&] { return Belegt(dir.Pfad()); });
    ASSERT_TRUE(Belegt(dir.Pfad())) << "the program took no lock";
    // Read after the lock is seen, as the state the simulator must leave untouched.
    const std::string ini = DateiLesen(dir / "TARIMET.INI"), log = DateiLesen(dir / "TARIMET.LOG");

    const Lauf l = Sim({"--dir", dir.Pfad().string(), "--trenner", ".:", (szenarien / "s.txt").string()});
    // Read before the SIGTERM, so that nothing the program writes while ending can enter the
    // comparison.
    const std::string iniDanach = DateiLesen(dir / "TARIMET.INI"), logDanach = DateiLesen(dir / "TARIMET.LOG");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);

    EXPECT_EQ(l.status, 3) << l.fehler;
    EXPECT_NE(l.fehler.find("zählt bereits ein Gebührenzähler"), std::string::npos) << l.fehler;
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(iniDanach, ini);
    EXPECT_EQ(logDanach, log);
    // The full list also shows that the refused run left no additional file behind.
    EXPECT_EQ(dir.Dateien(), (std::vector<std::string>{"TARIMET.INI", "TARIMET.LOG", "aol-kostrix"}));
}

}  // namespace
