// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TARIMET.INI as a season of use leaves it, for the benchmarks: every settings section, then a
// general logbook of the given number of entries, in a folder of its own that goes with it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/DatumZeit.h"
#include "core/Formate.h"
#include "core/Logbuchzeilen.h"
#include "core/Messzustand.h"
#include "core/Profil.h"
#include "core/Speicher.h"

class FesteUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override { return {KodiereDatumZeit({1996, 3, 1}, {12, 0, 0}), 0}; }
};

struct Logbuchdatei {
    std::string verzeichnis;
    Messzustand z;
    FesteUhr uhr;
    TZaehler eintrag{};  // the counters of every entry

    explicit Logbuchdatei(int eintraege) {
        char muster[] = "/tmp/kostrix-bench-XXXXXX";
        verzeichnis = ::mkdtemp(muster);
        z.IniPfad = verzeichnis + "/TARIMET.INI";
        z.LogPfad = verzeichnis + "/TARIMET.LOG";
        z.trenner = {".", ":"};
        Dateispeicher speicher(z, uhr);
        speicher.TarifeSpeichern();
        speicher.ProgrammSpeichern();
        Profil p = Profil::Laden(z.IniPfad);
        eintrag.Zeit = 1046, eintrag.Einheiten = 8, eintrag.Telefonkosten = 96, eintrag.Onlinezeit = 1050,
        eintrag.Gesamtkosten = 96;
        for (int i = 1; i <= eintraege; ++i) {
            const TDateTime start = KodiereDatumZeit({1996, 1, 1}, {13, 45, 10}) + i * 0.01;
            p.TextSchreiben("LOGBUCH", ZahlText(i, 4), AllgemeineZeileBauen(start, start + 0.012, eintrag, z.trenner));
        }
        p.Speichern();
        z.LogbuchIndex = static_cast<int16_t>(eintraege);
        z.Gesamt = eintrag;
    }
    ~Logbuchdatei() {
        std::error_code f;
        std::filesystem::remove_all(verzeichnis, f);
    }
};
