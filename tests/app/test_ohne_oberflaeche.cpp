// SPDX-License-Identifier: GPL-3.0-or-later
// The real program without any display: a start says so in German and ends with 1; the
// command-line answers and the export need no display and go on working.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/hilfen/Prozess.h"

using namespace testprozess;

namespace {

// Each row of the test's table becomes one run of the built program as a child process, with both
// display variables and the Qt platform choice set to empty. The run's output goes to a log file,
// which is read back once the child has ended and compared with the row along with the exit
// status. The rows share one temporary folder and its small INI; the last row writes the CSV that
// is looked for after the loop.
struct Fall {
    std::vector<std::string> argumente;
    int rueckgabe;
    std::string inFehlerausgabe;  // a piece of standard error; "" = none expected
};

std::string Lesen(const std::filesystem::path& p) {
    std::ifstream ein(p);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

TEST(OhneOberflaeche, StartSagtEsAufDeutschUndDieBefehlszeileGehtWeiter) {
    char muster[] = "/tmp/kostrix-ohne-XXXXXX";
    const std::filesystem::path ordner = mkdtemp(muster);
    std::ofstream(ordner / "TARIMET.INI") << "[LOGBUCH]\r\n";
    const std::string csv = (ordner / "logbuch.csv").string();
    const std::vector<Fall> faelle{
        {{}, 1, "keine grafische Oberfläche"},
        {{"--verzeichnis", ordner.string()}, 1, "DISPLAY noch WAYLAND_DISPLAY"},
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
        {{"--verzeichnis", ordner.string(), "--csv", csv}, 0, ""},
    };
    for (const Fall& fall : faelle) {
        std::vector<std::string> argv{KOSTRIX_PROGRAMM};
        argv.insert(argv.end(), fall.argumente.begin(), fall.argumente.end());
        const std::string protokoll = (ordner / "protokoll.txt").string();
        // The log has the same name for every row, so an earlier row's message must not be there
        // to satisfy this one.
        std::filesystem::remove(protokoll);
        Prozess p(argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, protokoll);
        ASSERT_TRUE(p.AbwartenBis(20s));
        const std::string ausgabe = Lesen(protokoll);
        // argv[0] is the program itself, so a size of 1 means a row without arguments.
        const std::string fallName = argv.size() > 1 ? argv[1] : "(ohne Argumente)";
        EXPECT_EQ(p.Rueckgabe(), fall.rueckgabe) << fallName << ": " << ausgabe;
        if (!fall.inFehlerausgabe.empty())
            EXPECT_NE(ausgabe.find(fall.inFehlerausgabe), std::string::npos) << fallName << ": " << ausgabe;
        EXPECT_EQ(ausgabe.find("Reinstalling"), std::string::npos) << fallName << ": " << ausgabe;
    }
    EXPECT_TRUE(std::filesystem::exists(csv));
    std::filesystem::remove_all(ordner);
}

}  // namespace
