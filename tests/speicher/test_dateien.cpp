// How the storage meets the files it finds: left-over temporary files, special files, links,
// permissions, damaged counts, and the reason of a refused write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Profil.h"
#include "Speicher.h"
#include "Testverzeichnis.h"

namespace {

class DateienTest : public ::testing::Test {
protected:
    DateienTest() : speicher(z, uhr) {
        z.IniPfad = v.Datei("TARIMET.INI");
        z.LogPfad = v.Datei("TARIMET.LOG");
        z.trenner = {".", ":"};
    }
    bool Da(const std::string& name) const { return std::filesystem::exists(v.Datei(name)); }

    Testverzeichnis v;
    Messzustand z;
    TestUhr uhr;
    Dateispeicher speicher;
};

TEST_F(DateienTest, VerwaisteTemporaereDateienBeimStartEntfernt) {
    const std::string tot[] = {".TARIMET.INI.999999999.0.tmp", ".TARIMET.LOG.999999998.7.tmp"};
    const std::string lebend = ".TARIMET.LOG." + std::to_string(::getppid()) + ".1.tmp";
    for (const auto& n : tot) DateiSchreiben(v.Datei(n), "halb");
    DateiSchreiben(v.Datei(lebend), "halb");

    z.Gesamt.Zeit = 5;
    speicher.ZaehlerSpeichern();
    speicher.PrivatKatalogSpeichern();
    for (const auto& n : tot) EXPECT_TRUE(Da(n)) << n << ": a save does not clean up";

    EXPECT_TRUE(speicher.DateienVorbereiten().empty());
    for (const auto& n : tot) EXPECT_FALSE(Da(n)) << n;
    EXPECT_TRUE(Da(lebend));  // its process still runs
}

}  // namespace
