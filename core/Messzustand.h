#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "DatumZeit.h"
#include "Zaehler.h"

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
struct Messzustand {
    // Full names of the files, built at start.
    std::string IniPfad, LogPfad;
    Trenner trenner;  // regional date and time separators

    // Section PROGRAMM.
    int16_t PositionX = 2000, PositionY = 2000;  // kept up to date with the main window's position
    int16_t LogbuchIndex = 0;
    bool ManuellOnline = false, ManuellFrei = false;
    std::string Startdatei;
    int16_t AnzeigeRefresh = 0;
    bool Digitalanzeige = true;
    bool LogbuchMeldung = false;
    int16_t LogbuchMonat = 0;
    int16_t ModemPort = 0;
    bool AnzeigeAktFenster = false, AnzeigeAOLFenster = false;
    std::string ModemGeraet;  // device of the chosen port; empty = /dev/ttyS<ModemPort>
    std::string Netzwerkschnittstelle;  // interface that is the line (ppp0, wwan0); empty = the modem

    // Section ALLGEMEIN of TARIMET.INI.
    int32_t EinheitenKosten = 12, OnlineDauer = 6, OnlineKosten = 1, OnlineFreidauer = 7200,
            OnlineGrundkosten = 990, OnlineAbrechnung = 15;

    // Unit lengths in seconds by hour, and the holidays 1..20 (index 0 unused) as "dd/mm/".
    std::array<int16_t, 24> TarifWerktags{}, TarifFeiertag{}, TarifSonder{};
    std::array<std::string, 21> Feiertage{};

    // Counters and the extra free time (stored with GESAMT).
    TZaehler Aktuell{}, Gesamt{};
    int32_t ZusatzFreidauer = 0;

    // State of the meter.
    int32_t EinheitDauer = 0;  // unit length now in force
    int16_t Tagesart = 1;      // 1 working day, 2 weekend or holiday, 3 special tariff
    bool IstOnline = false, ImFreienBereich = false, SignalGegeben = false;
    TDateTime Startzeit = 0, Endzeit = 0;
    int64_t StartMonotonMs = 0;
    TPrivatEintrag PrivatEintrag{};
    uint16_t PortAdresse = 0;
    int16_t AnzeigeModus = 1, AnzeigeModusAlt = 1;

    // Catalogue of the private logbooks, places 1..5 (index 0 unused); "???" marks a free place.
    int16_t PrivatAnzahl = 0, PrivatIndex = 0;
    std::array<std::string, 6> PrivatBeschreibung{"???", "???", "???", "???", "???", "???"};
    std::array<int16_t, 6> PrivatEintraege{};
};

inline constexpr const char* kFreierPlatz = "???";
