// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/types.h>

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/Profil.h"

// The engine saves its counters and its private entry at every unit, each time into the file
// it wrote itself a few seconds before. The profile written last is kept and used again as long as the file on disk
// is still exactly the one written (same device, inode, size, modification and change time),
// so that a long logbook is not read and taken apart again at every unit. Any other writer of
// the file (the windows, the user's editor) gives it another inode or other times, and the
// next save reads the file anew.
//
// The writer thread saves through it, and so does the window's thread when it saves the
// counters itself (OK in the options). The Dateispeicher keeps the two apart already; the
// mutex keeps the object whole on its own.
class Profilvorrat {
public:
    // Calls `aendern` with the profile of `pfad` (kept or read), then saves it. A refused save
    // throws SchreibFehler and forgets the profile, whose changes then never reached the file.
    template <typename Aendern>
    void AendernUndSpeichern(const std::string& pfad, Aendern&& aendern) {
        std::lock_guard<std::mutex> sperre(m_);
        Profil& p = Holen(pfad);
        try {
            aendern(p);
            p.Speichern();
        } catch (...) {
            vorrat_.erase(pfad);
            throw;
        }
        Gespeichert(pfad);
    }

    // Lines rewritten before the profile is read anew: each save keeps its changed lines in
    // memory, and a connection of many hours must not grow without end.
    static constexpr size_t kGrenzeGeaenderteZeilen = 20000;

private:
    struct Kennung {
        dev_t geraet = 0;
        ino_t inode = 0;
        off_t groesse = 0;
        timespec geaendert{}, status{};
        bool operator==(const Kennung& k) const;
    };
    struct Eintrag {
        Profil profil;
        Kennung kennung;
    };
    static std::optional<Kennung> KennungLesen(const std::string& pfad);
    Profil& Holen(const std::string& pfad);
    void Gespeichert(const std::string& pfad);

    std::mutex m_;
    std::map<std::string, Eintrag> vorrat_;
};
