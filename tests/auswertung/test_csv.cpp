// SPDX-License-Identifier: GPL-3.0-or-later
// The logbooks as CSV, checked against the table and read back by Python's csv module.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/CsvExport.h"
#include "core/Logbuchzeilen.h"
#include "core/Messzustand.h"

namespace {

// Lines as the Windows program writes them on a German system, and one with the C locale's "/".
const std::vector<std::string> kAllgemein = {
    "24.12.1996 13:45:10|24.12.1996 14:02:36|00:17:26|000008|0000,96|00:17:30|0000,00|0000,96",
    "31/12/1996 23:59:00|***  Abbruch!!  ***|00:10:00|000004|0000,48|00:10:00|0012,34|0012,82",
    "",
};

// Durations here are plain seconds and amounts whole hundredths, unlike the general logbook:
// 001002 becomes 00:16:42 and 000060 becomes 0,60. The third line has eight fields instead of
// nine, so its remark must come out as an empty last column.
const std::vector<std::string> kPrivat = {
    "03.02.1996 20:15:00|03.02.1996 20:31:42|001002|000005|000060|001008|000000|000060|Recherche für Müller",
    "04.02.1996 08:00:00|04.02.1996 08:01:00|000060|000001|000012|000060|000005|000017|Preis; \"günstig\"",
    "05.02.1996 08:00:00|05.02.1996 08:01:00|000060|000001|000012|000060|000000|000012",
};

TEST(Csv, AllgemeinesLogbuchWieDieTabelle) {
    // The ALLE row prints these totals instead of adding up the lines: Onlinekosten 2224 gives
    // 22,24, although the entries hold only 0,00 and 12,34. Times are seconds, so 1646 gives
    // 00:27:26.
    TZaehler gesamt{};
    gesamt.Zeit = 1646;
    gesamt.Einheiten = 12;
    gesamt.Telefonkosten = 144;
    gesamt.Onlinezeit = 1650;
    gesamt.Onlinekosten = 2224;
    gesamt.Gesamtkosten = 2368;
    const std::string csv = AllgemeinesLogbuchCsv(kAllgemein, &gesamt);
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Eintrag;Startdatum- /Zeit;Stopdatum- /Zeit;Verb.Dauer;Einheiten;Telefonkosten;Onlinezeit;"
              "Onlinekosten;Gesamtkosten\r\n"
              "1;24.12.1996 13:45:10;24.12.1996 14:02:36;00:17:26;8;0,96;00:17:30;0,00;0,96\r\n"
              "2;31.12.1996 23:59:00;***  Abbruch!!  ***;00:10:00;4;0,48;00:10:00;12,34;12,82\r\n"
              "3;;;;;;;;\r\n"
              "ALLE;24.12.1996 13:45:10;;00:27:26;12;1,44;00:27:30;22,24;23,68\r\n");
}

// Only a field holding the delimiter, a quote or a line break is quoted, and quotes inside it are
// doubled; plain and empty text stays bare.
TEST(Csv, FelderNachRfc4180) {
    EXPECT_EQ(CsvFeld("schlicht"), "schlicht");
    EXPECT_EQ(CsvFeld("a;b"), "\"a;b\"");
    EXPECT_EQ(CsvFeld("sagt \"ja\""), "\"sagt \"\"ja\"\"\"");
    EXPECT_EQ(CsvFeld("zwei\r\nZeilen"), "\"zwei\r\nZeilen\"");
    EXPECT_EQ(CsvFeld(""), "");
}

TEST(Csv, NegativeBetraegeUndZahlen) {
    const std::string csv =
        AllgemeinesLogbuchCsv({"01.01.1997 10:00:00|01.01.1997 10:00:05|00:00:05|-000002|-0000,05|00:00:06|0000,00|-0000,05"});
    // Padding zeros go but the sign stays: -000002 becomes -2 and -0000,05 becomes -0,05. The line
    // breaks at both ends of the pattern make it match the whole row.
    EXPECT_NE(csv.find("\r\n1;01.01.1997 10:00:00;01.01.1997 10:00:05;00:00:05;-2;-0,05;00:00:06;0,00;-0,05\r\n"),
              std::string::npos)
        << csv;
}

// Returns only standard output, and "" when the pipe cannot be opened. The exit status is dropped,
// so a failed assert in the script shows up as missing text.
std::string Ausfuehren(const std::string& befehl) {
    std::string ausgabe;
    FILE* f = ::popen(befehl.c_str(), "r");
    if (!f) return ausgabe;
    char puffer[4096];
    size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) ausgabe.append(puffer, n);
    ::pclose(f);
    return ausgabe;
}

// Python reads the file as a spreadsheet would: the BOM as the encoding's mark, ";" as delimiter.
TEST(Csv, PrivatesLogbuchVonPythonGelesen) {
    // mkstemp writes the chosen name into this array, so it must be writable.
    char name[] = "/tmp/kostrix-csv-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string csv = PrivatesLogbuchCsv(kPrivat);
    ASSERT_EQ(::write(fd, csv.data(), csv.size()), static_cast<ssize_t>(csv.size()));
    ::close(fd);

    // The BOM and line ends are checked on the raw bytes, because the decoded rows no longer show
    // them. utf-8-sig drops the BOM, which would otherwise stick to "Eintrag", and newline=''
    // leaves the line ends to the csv module.
    const std::string python =
        "import csv,json,sys\n"
        "raw=open(sys.argv[1],'rb').read()\n"
        "assert raw.startswith(b'\\xef\\xbb\\xbf')\n"
        "assert b'\\r\\n' in raw and b'\\n' not in raw.replace(b'\\r\\n', b'')\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))\n"
        "print(json.dumps(rows,ensure_ascii=False))\n";
    const std::string skript = std::string(name) + ".py";
    std::ofstream(skript) << python;
    const std::string json = Ausfuehren("python3 " + skript + " " + name);
    // Both files go before the comparison, so a mismatch leaves nothing behind.
    std::remove(skript.c_str());
    std::remove(name);

    EXPECT_EQ(json,
              "[[\"Eintrag\", \"Startdatum- /Zeit\", \"Stopdatum- /Zeit\", \"Verb.Dauer\", \"Einheiten\", "
              "\"Telefonkosten\", \"Onlinezeit\", \"Onlinekosten\", \"Gesamtkosten\", \"Bemerkungen\"], "
              "[\"1\", \"03.02.1996 20:15:00\", \"03.02.1996 20:31:42\", \"00:16:42\", \"5\", \"0,60\", "
              "\"00:16:48\", \"0,00\", \"0,60\", \"Recherche für Müller\"], "
              "[\"2\", \"04.02.1996 08:00:00\", \"04.02.1996 08:01:00\", \"00:01:00\", \"1\", \"0,12\", "
              "\"00:01:00\", \"0,05\", \"0,17\", \"Preis; \\\"günstig\\\"\"], "
              "[\"3\", \"05.02.1996 08:00:00\", \"05.02.1996 08:01:00\", \"00:01:00\", \"1\", \"0,12\", "
              "\"00:01:00\", \"0,00\", \"0,12\", \"\"]]\n");
}

}  // namespace
