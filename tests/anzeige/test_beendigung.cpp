// SPDX-License-Identifier: GPL-3.0-or-later
// The meter ended by a signal (logout, shutdown, kill) saves as if its window had been closed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/hilfen/Warten.h"

namespace fs = std::filesystem;

namespace {

std::string DateiLesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

// Starts a copy of the program in its own directory (so its files land there), without a
// screen, and sends it the signal once it is up.
int MitSignalBeenden(const fs::path& verzeichnis, int signal) {
    const fs::path programm = verzeichnis / "aol-kostrix";
    fs::copy_file(KOSTRIX_PROGRAMM, programm);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    EXPECT_TRUE(WartenBis([&] { return ProgrammBereit(pid, signal); })) << "the program did not come up";
    kill(pid, signal);
    int status = 0;
    if (ProzessEndeAbwarten(pid, &status)) return status;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

class Beendigung : public ::testing::TestWithParam<int> {};

TEST_P(Beendigung, SignalSpeichertWieDasSchliessenDesFensters) {
    char muster[] = "/tmp/kostrix-beendigung-XXXXXX";
    const fs::path verzeichnis = mkdtemp(muster);
    // A billing reminder is due on the first start (no logbook cleared yet, day 15 or later in
    // most months), so the signal may well come while a message box of the start is open.
    std::ofstream(verzeichnis / "TARIMET.INI") << "[ALLGEMEIN]\nOnlineAbrechnung=1\n[TARIF_WERKTAGS]\n00=90\n";

    const int status = MitSignalBeenden(verzeichnis, GetParam());
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string ini = DateiLesen(verzeichnis / "TARIMET.INI");
    EXPECT_NE(ini.find("[PROGRAMM]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("PositionX="), std::string::npos) << ini;
    EXPECT_NE(ini.find("LogbuchMeldung=1"), std::string::npos) << ini;
    EXPECT_TRUE(fs::exists(verzeichnis / "TARIMET.LOG"));  // the catalogue is saved too
    fs::remove_all(verzeichnis);
}

INSTANTIATE_TEST_SUITE_P(Signale, Beendigung, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

// When the saves of closing fail after the signal (the files' directory is gone), nobody is
// there to close a message box: the message goes to standard error and the program ends.
TEST_P(Beendigung, FehlgeschlageneSicherungOhneMeldungsfenster) {
    char muster[] = "/tmp/kostrix-beendigung-XXXXXX";
    const fs::path basis = mkdtemp(muster);
    const fs::path verzeichnis = basis / "dateien";
    fs::create_directory(verzeichnis);
    std::ofstream(verzeichnis / "TARIMET.INI") << "[TARIF_WERKTAGS]\n00=90\n";
    const fs::path programm = verzeichnis / "aol-kostrix";
    fs::copy_file(KOSTRIX_PROGRAMM, programm);
    const fs::path fehlerDatei = basis / "stderr";

    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const int fd = open(fehlerDatei.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Up: it has read its files, handles the signal and waits in its event loop.
    ASSERT_TRUE(WartenBis([&] { return ProgrammBereit(pid, GetParam()); })) << "the program did not come up";
    // The running program keeps its file names; every save into them is now refused.
    fs::rename(verzeichnis, basis / "weg");
    const auto beginn = std::chrono::steady_clock::now();
    kill(pid, GetParam());
    int status = 0;
    bool beendet = false;
    beendet = ProzessEndeAbwarten(pid, &status, std::chrono::seconds(10));
    const auto dauer = std::chrono::steady_clock::now() - beginn;
    if (!beendet) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(beendet) << "a box holds the program open";
    EXPECT_LT(dauer, std::chrono::seconds(3));
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    const std::string fehler = DateiLesen(fehlerDatei);
    EXPECT_NE(fehler.find("Kann nicht nach " + (verzeichnis / "TARIMET.INI").string() + " schreiben"),
              std::string::npos)
        << fehler;
    EXPECT_NE(fehler.find("Kann nicht nach " + (verzeichnis / "TARIMET.LOG").string() + " schreiben"),
              std::string::npos)
        << fehler;
    fs::remove_all(basis);
}
