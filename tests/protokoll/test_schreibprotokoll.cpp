// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of write of the meter, traced with strace: each file is replaced by a temporary
// file created exclusively, flushed, renamed over it, and its folder flushed afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/protokoll/Schreibprotokoll.h"

namespace fs = std::filesystem;

namespace {

class Schreibprotokoll : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace fehlt (scripts/setup)";
        char muster[] = "/tmp/kostrix-protokoll-XXXXXX";
        wurzel = fs::weakly_canonical(::mkdtemp(muster));
        dateien = wurzel / "dateien";
        fs::create_directories(dateien);
    }
    void TearDown() override {
        std::error_code f;
        if (!wurzel.empty()) fs::remove_all(wurzel, f);
    }

    static void Schreiben(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

    // Runs `befehl` (a shell command) under strace, with TMPDIR in the folder under test, and
    // checks its writes there. Returns the files replaced; the exit status in `status`.
    protokoll::Ergebnis Verfolgen(const std::string& befehl, int& status) {
        const fs::path log = wurzel / "strace.log";
        const std::string ganz = "TMPDIR='" + (wurzel / "tmp").string() + "' QT_QPA_PLATFORM=offscreen strace -f -y -qq -s 4096 -e trace=" +
                                 protokoll::kAufrufe + " -o '" + log.string() + "' " + befehl + " >'" +
                                 (wurzel / "aus.txt").string() + "' 2>&1";
        fs::create_directories(wurzel / "tmp");
        const int s = std::system(ganz.c_str());
        status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        protokoll::Ergebnis e = protokoll::Pruefen(log.string(), wurzel);
        for (const std::string& v : e.verstoesse) ADD_FAILURE() << befehl << ": " << v;
        return e;
    }

    static size_t Ersetzt(const protokoll::Ergebnis& e, const std::string& endung) {
        size_t n = 0;
        for (const std::string& p : e.ersetzt)
            if (p.size() >= endung.size() && p.compare(p.size() - endung.size(), endung.size(), endung) == 0) ++n;
        return n;
    }

    fs::path wurzel, dateien;
};

const char* const kTarife =
    "[TARIF_WERKTAGS]\r\n10=60\r\n[TARIF_FEIERTAG]\r\n10=60\r\n[TARIF_SONDER]\r\n10=60\r\n";

// The checker itself: a plain write and rename, as a shell does it, breaks the protocol.
TEST_F(Schreibprotokoll, PrueferErkenntUnsicheresErsetzen) {
    Schreiben(dateien / "TARIMET.INI", "alt");
    const fs::path log = wurzel / "strace.log";
    const std::string befehl = "strace -f -y -qq -e trace=" + std::string(protokoll::kAufrufe) + " -o '" + log.string() +
                               "' sh -c \"echo neu > '" + (dateien / "x.tmp").string() + "' && mv '" +
                               (dateien / "x.tmp").string() + "' '" + (dateien / "TARIMET.INI").string() + "'\"";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    const protokoll::Ergebnis e = protokoll::Pruefen(log.string(), wurzel);
    EXPECT_EQ(e.ersetzt.count((dateien / "TARIMET.INI").string()), 1u);
    bool ohneExcl = false, ungeflusht = false;
    for (const std::string& v : e.verstoesse) {
        ohneExcl |= v.find("ohne O_EXCL") != std::string::npos;
        ungeflusht |= v.find("nicht mit O_CREAT|O_EXCL angelegt") != std::string::npos;
    }
    EXPECT_TRUE(ohneExcl);
    EXPECT_TRUE(ungeflusht);
}

// The engine's saves, a private entry, the clearing with its archive, and closing.
TEST_F(Schreibprotokoll, Simulator) {
    Schreiben(dateien / "TARIMET.INI", std::string("[PROGRAMM]\r\nLogbuchIndex=1\r\n") + kTarife +
                                           "[LOGBUCH]\r\n0001=alt\r\n");
    Schreiben(dateien / "TARIMET.LOG", "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=1\r\nBeschreibung_1=P\r\nEintraege_1=0\r\n");
    Schreiben(wurzel / "s.txt",
              "2026-01-14 10:00:00 start\n2026-01-14 10:00:00 online\n2026-01-14 10:03:00 offline\n"
              "2026-01-14 10:04:00 logbuch-loeschen\n2026-01-14 10:05:00 ende\n");
    int status = -1;
    const protokoll::Ergebnis e = Verfolgen("env TZ=UTC '" KOSTRIX_SIM "' --dir '" + dateien.string() + "' '" +
                                                (wurzel / "s.txt").string() + "'",
                                            status);
    EXPECT_EQ(status, 0);
    EXPECT_GE(Ersetzt(e, "/dateien/TARIMET.INI"), 4u);  // the units, the end, the clearing, closing
    EXPECT_GE(Ersetzt(e, "/dateien/TARIMET.LOG"), 2u);  // the private entry and the catalogue
    EXPECT_EQ(Ersetzt(e, "/Archiv/Logbuch-2026-01-14.csv"), 1u);
}

// The export of the command line.
TEST_F(Schreibprotokoll, CsvExport) {
    Schreiben(dateien / "TARIMET.INI",
              "[PROGRAMM]\r\nLogbuchIndex=1\r\n[LOGBUCH]\r\n"
              "0001=24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96\r\n");
    Schreiben(dateien / "aus.csv", "alt");
    int status = -1;
    const protokoll::Ergebnis e = Verfolgen("'" KOSTRIX_PROGRAMM "' --verzeichnis '" + dateien.string() + "' --csv '" +
                                                (dateien / "aus.csv").string() + "'",
                                            status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Ersetzt(e, "/dateien/aus.csv"), 1u);
}

// The windows' writes, as their own tests drive them: OK in the options (the three saves and
// the autostart entry), the chart's PNG, the PDF printout.
TEST_F(Schreibprotokoll, Fenster) {
    const struct {
        const char* programm;
        const char* filter;
        std::vector<const char*> dateien;
    } faelle[] = {
        {KOSTRIX_TEST_ANMELDESTART, "Anmeldestart.OkSchreibtUndEntferntDenEintrag",
         {"/TARIMET.INI", "/autostart/aol-kostrix.desktop"}},
        {KOSTRIX_TEST_DIAGRAMM, "Diagramm.AlsPngSpeichern", {"/verlauf.png"}},
        {KOSTRIX_TEST_DRUCK, "LogbuchDruckTest.MonatstabelleAlsPdf", {"/druck.pdf"}},
    };
    for (const auto& f : faelle) {
        int status = -1;
        const protokoll::Ergebnis e = Verfolgen(std::string("'") + f.programm + "' --gtest_filter=" + f.filter, status);
        EXPECT_EQ(status, 0) << f.filter;
        for (const char* datei : f.dateien) EXPECT_GE(Ersetzt(e, datei), 1u) << f.filter << " " << datei;
    }
}

}  // namespace
