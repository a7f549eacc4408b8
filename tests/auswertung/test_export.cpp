// SPDX-License-Identifier: GPL-3.0-or-later
// The export of the logbooks from the files, as the command line and the windows run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/LogbuchExport.h"

namespace {

// Runs LogbuchExportieren on real files and compares the CSV byte by byte. Each test gets a fresh
// folder with a TARIMET.INI and a TARIMET.LOG, calls Export, which returns an empty string on
// success or else the message, and reads the result with Lesen. The folder goes away with the
// fixture.
class ExportTest : public ::testing::Test {
protected:
    ExportTest() {
        // mkdtemp writes the folder's name into this array, so it can't be a string literal.
        char muster[] = "/tmp/kostrix-export-XXXXXX";
        ordner = ::mkdtemp(muster);
        Schreiben("TARIMET.INI",
                  "[PROGRAMM]\r\nLogbuchIndex=1\r\n[LOGBUCH]\r\n"
                  "0001=24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96\r\n"
                  // What an annulled connection leaves beyond LogbuchIndex: no entry of the logbook.
                  "0002=24.12.1996 15:00:00|24.12.1996 15:00:01|00:00:00|000000|0000,00|00:00:00|0000,00|0000,00\r\n");
        // Windows-1252, as the Windows program wrote it: "Büro" and a note with ";" and quotes.
        Schreiben("TARIMET.LOG",
                  "[ALLGEMEIN]\r\nAnzahl=1\r\nIndex=2\r\nBeschreibung_2=B\xFCro\r\nEintraege_2=1\r\n[LOGBUCH_2]\r\n"
                  "0001=03.02.1996 20:15:00|03.02.1996 20:31:42|001002|000005|000060|001008|000000|000060|"
                  "M\xFCller; \"Angebot\"\r\n");
    }
    ~ExportTest() override { std::filesystem::remove_all(ordner); }

    void Schreiben(const std::string& name, const std::string& inhalt) {
        // Binary mode keeps the line ends and Windows-1252 bytes as given. The temporary stream
        // closes at the end of the statement, so the file is complete on return.
        std::ofstream(ordner + "/" + name, std::ios::binary) << inhalt;
    }
    std::string Lesen(const std::string& name) const {
        std::ifstream f(ordner + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string Export(const std::string& name, int privat) {
        return LogbuchExportieren(ordner + "/TARIMET.INI", ordner + "/TARIMET.LOG", ordner + "/" + name, privat);
    }

    std::string ordner;
};

// Starts with the UTF-8 byte order mark and has no line end, so the private logbook's test can
// append its extra column.
const std::string kKopf =
    "\xEF\xBB\xBF"
    "Eintrag;Startdatum- /Zeit;Stopdatum- /Zeit;Verb.Dauer;Einheiten;Telefonkosten;Onlinezeit;Onlinekosten;"
    "Gesamtkosten";

TEST_F(ExportTest, AllgemeinesLogbuchBisLogbuchIndex) {
    EXPECT_EQ(Export("a.csv", 0), "");
    EXPECT_EQ(Lesen("a.csv"), kKopf + "\r\n1;24.12.1996 13:45:10;24.12.1996 14:02:36;00:17:26;8;0,96;00:17:30;0,00;0,96\r\n");
}

TEST_F(ExportTest, PrivatesLogbuchInUtf8) {
    EXPECT_EQ(Export("p.csv", 2), "");
    // 1002 seconds become 00:16:42 and 60 Pfennig 0,60. The byte FC turns into C3 BC, and the note
    // is quoted with its inner quotes doubled.
    EXPECT_EQ(Lesen("p.csv"), kKopf + ";Bemerkungen\r\n1;03.02.1996 20:15:00;03.02.1996 20:31:42;00:16:42;5;0,60;"
                                      "00:16:48;0,00;0,60;\"M\xC3\xBCller; \"\"Angebot\"\"\"\r\n");
}

TEST_F(ExportTest, FehlerInKlartext) {
    EXPECT_EQ(Export("x.csv", 6), "Ein privates Logbuch hat die Nummer 1 bis 5.");
    EXPECT_EQ(Export("x.csv", 3), "Das private Logbuch 3 gibt es nicht.");
    EXPECT_FALSE(std::filesystem::exists(ordner + "/x.csv"));
    const std::string ziel = ordner + "/fehlt/x.csv";
    // rfind from position 0 yields 0 only if the message begins with this text; what follows it is
    // left open.
    EXPECT_EQ(LogbuchExportieren(ordner + "/TARIMET.INI", ordner + "/TARIMET.LOG", ziel, 0)
                  .rfind("Kann nicht nach " + ziel + " schreiben", 0),
              0u);
}

}  // namespace
