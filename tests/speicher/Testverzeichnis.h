// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Schnittstellen.h"

// A fresh directory under /tmp for one test, removed afterwards.
class Testverzeichnis {
public:
    Testverzeichnis() {
        char muster[] = "/tmp/kostrix-speicher-XXXXXX";
        pfad_ = ::mkdtemp(muster);
    }
    ~Testverzeichnis() {
        std::error_code fehler;
        std::filesystem::remove_all(pfad_, fehler);
    }
    const std::string& Pfad() const { return pfad_; }
    std::string Datei(const std::string& name) const { return pfad_ + "/" + name; }

    // Number of entries in the directory (a left-over temporary file shows here).
    int Anzahl() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(pfad_)) ++n;
        return n;
    }

private:
    std::string pfad_;
};

inline std::string DateiLesen(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void DateiSchreiben(const std::string& pfad, const std::string& inhalt) {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f << inhalt;
}

// A clock that shows what the test sets.
class TestUhr : public Uhr {
public:
    Zeitpunkt jetzt{};
    Zeitpunkt Jetzt() override { return jetzt; }
};
