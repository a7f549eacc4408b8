// SPDX-License-Identifier: GPL-3.0-or-later
// kostrix-sim beside a meter that counts with the same files: it refuses and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/file.h>

#include <csignal>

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
