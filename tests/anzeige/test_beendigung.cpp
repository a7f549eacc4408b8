// The meter ended by a signal (logout, shutdown, kill) saves as if its window had been closed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string DateiLesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

// Starts a copy of the program in its own directory (so its files land there), without a
// screen, and sends it the signal once it has had time to come up.
int MitSignalBeenden(const fs::path& verzeichnis, int signal) {
    const fs::path programm = verzeichnis / "aol-kostrix";
    fs::copy_file(KOSTRIX_PROGRAMM, programm);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    kill(pid, signal);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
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
