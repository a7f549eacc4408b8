// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program in a folder of the test's own, on an X server of the test's own.
#include <stdlib.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/hilfen/Xvfb.h"

namespace testprozess {

struct EigenesX {
    std::string anzeige;
    pid_t pid = XvfbStarten(anzeige);
    ~EigenesX() { XvfbBeenden(pid); }
};

// A folder with a copy of `programm` and a TARIMET.INI, removed at the end: the manual switch
// (no serial port probed), no billing reminder, tariffs entered, so the start shows no box.
struct Programmordner {
    std::filesystem::path pfad;
    explicit Programmordner(const std::string& programm) {
        char muster[] = "/tmp/kostrix-programm-XXXXXX";
        pfad = mkdtemp(muster);
        std::filesystem::copy_file(programm, pfad / "aol-kostrix");
        std::ofstream ini(pfad / "TARIMET.INI");
        ini << "[PROGRAMM]\r\nPositionX=100\r\nPositionY=100\r\nManuellOnline=1\r\n[ALLGEMEIN]\r\nOnlineAbrechnung=0\r\n";
        for (const char* sektion : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"}) {
            ini << "[" << sektion << "]\r\n";
            for (int h = 0; h < 24; ++h) ini << (h < 10 ? "0" : "") << h << "=90\r\n";
        }
    }
    Programmordner(const Programmordner&) = delete;
    ~Programmordner() { std::filesystem::remove_all(pfad); }
    std::string Programm() const { return (pfad / "aol-kostrix").string(); }
};

}  // namespace testprozess
