// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/DatumZeit.h"
#include "core/Einstellungswerte.h"
#include "core/Konstanten.h"
#include "core/Zaehler.h"

// The private-logbook entry being recorded.
struct TPrivatEintrag {
    bool Neu = false;            // the next write appends a new entry instead of overwriting the last
    TDateTime Startzeit = 0;
    TDateTime Endzeit = 0;
    int64_t StartMonotonMs = 0;  // start on the clock that does not jump, for the elapsed time
    TZaehler Zaehler{};
};

// The one process-wide meter state: settings, tariffs, counters, catalogue and the flags of the
// running connection. Created once at start and handed around by reference; the engine, the
// storage and every window see the same values.
struct Messzustand : Einstellungswerte {
    // Full names of the files, built at start.
    std::string IniPfad, LogPfad;
    Trenner trenner;  // regional date and time separators

    // The settings (the members of Einstellungswerte) take their defaults from the settings
    // table, as the reader does.
    Messzustand();

    // Unit lengths in seconds by hour, and the holidays 1..kAnzahlFeiertage (index 0 unused) as "dd/mm/".
    std::array<int16_t, 24> TarifWerktags{}, TarifFeiertag{}, TarifSonder{};
    std::array<std::string, kAnzahlFeiertage + 1> Feiertage{};
    // Raised by every change of Feiertage while the meter runs (the options dialog on OK), so
    // that the engine, which keeps its last day classification, classifies the day afresh at
    // its next tick instead of comparing every holiday text on every tick.
    uint32_t FeiertageStand = 0;

    // Counters (the extra free time, stored with GESAMT, is one of the settings).
    TZaehler Aktuell{}, Gesamt{};

    // State of the meter.
    int32_t EinheitDauer = 0;  // unit length now in force
    int16_t Tagesart = kTagesartWerktag;
    bool IstOnline = false, ImFreienBereich = false, SignalGegeben = false;
    TDateTime Startzeit = 0, Endzeit = 0;
    int64_t StartMonotonMs = 0;
    bool LogbuchVoll = false;  // the connection found the general logbook full and has no entry
    TPrivatEintrag PrivatEintrag{};
    uint16_t PortAdresse = 0;
    int16_t AnzeigeModus = kModusZeit, AnzeigeModusAlt = kModusZeit;

    // Catalogue of the private logbooks, places 1..kPrivatLogbuecher (index 0 unused); "???"
    // (kFreierPlatz) marks a free place.
    int16_t PrivatAnzahl = 0, PrivatIndex = 0;
    std::array<std::string, kPrivatPlaetze> PrivatBeschreibung{};  // all free at first
    std::array<int16_t, kPrivatPlaetze> PrivatEintraege{};
};

inline constexpr const char* kFreierPlatz = "???";
