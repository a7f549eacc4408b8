// SPDX-License-Identifier: GPL-3.0-or-later
// The kept profile of the engine's saves: used again only while the file is the one written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/AtomareDatei.h"
#include "core/Profilvorrat.h"
#include "tests/speicher/Testverzeichnis.h"

namespace {

void Schreiben(const std::string& pfad, const std::string& text) {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f << text;
}

void Zaehlen(Profilvorrat& vorrat, const std::string& pfad, int wert) {
    vorrat.AendernUndSpeichern(pfad, [&](Profil& p) { p.ZahlSchreiben("GESAMT", "Einheiten", wert); });
}

// Between two saves somebody else writes the file: replaced under a new inode (as the windows'
// saves and most editors do), or changed in place. The next save keeps what they wrote.
TEST(Profilvorrat, FremdeAenderungenBleiben) {
    Testverzeichnis dir;
    const std::string ini = dir.Datei("TARIMET.INI");
    Profilvorrat vorrat;
    Zaehlen(vorrat, ini, 1);
    Zaehlen(vorrat, ini, 2);
    EXPECT_EQ(DateiLesen(ini), "[GESAMT]\r\nEinheiten=2\r\n");

    // Replaced, as Profil::Speichern and an editor's save-as-rename do.
    AtomarSchreiben(ini, "[GESAMT]\r\nEinheiten=2\r\n[PROGRAMM]\r\nPositionX=7\r\n");
    Zaehlen(vorrat, ini, 3);
    EXPECT_EQ(DateiLesen(ini), "[GESAMT]\r\nEinheiten=3\r\n[PROGRAMM]\r\nPositionX=7\r\n");

    // Rewritten in place, the same inode and size. The file's times move in steps of the
    // kernel's clock tick, so the change comes a little after the save.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Schreiben(ini, "[GESAMT]\r\nEinheiten=3\r\n[PROGRAMM]\r\nPositionX=8\r\n");
    Zaehlen(vorrat, ini, 4);
    EXPECT_EQ(DateiLesen(ini), "[GESAMT]\r\nEinheiten=4\r\n[PROGRAMM]\r\nPositionX=8\r\n");

    // Removed: the next save starts a new file, as without the kept profile.
    std::filesystem::remove(ini);
    Zaehlen(vorrat, ini, 5);
    EXPECT_EQ(DateiLesen(ini), "[GESAMT]\r\nEinheiten=5\r\n");
}

// A refused save forgets the profile whose change never reached the file: the next save works
// on what the file holds then, not on the change that was refused.
TEST(Profilvorrat, VerweigerterSaveVergisstDasProfil) {
    Testverzeichnis dir;
    const std::string ini = dir.Datei("TARIMET.INI");
    Profilvorrat vorrat;
    Zaehlen(vorrat, ini, 1);
    std::filesystem::remove(ini);
    std::filesystem::create_directory(ini);
    EXPECT_THROW(
        vorrat.AendernUndSpeichern(ini, [](Profil& p) { p.TextSchreiben("PROGRAMM", "Verweigert", "ja"); }),
        SchreibFehler);
    std::filesystem::remove(ini);
    Schreiben(ini, "[PROGRAMM]\r\nPositionX=7\r\n");
    Zaehlen(vorrat, ini, 2);
    EXPECT_EQ(DateiLesen(ini), "[PROGRAMM]\r\nPositionX=7\r\n[GESAMT]\r\nEinheiten=2\r\n");
}

}  // namespace
