#pragma once
#include <cstdint>

// One connection's or one billing period's counters. The field order matters:
// a whole record is copied into a private-logbook entry.
struct TZaehler {
    int32_t Zeit = 0;           // seconds connected
    int32_t EinheitRest = 0;    // countdown to the next telephone unit (Aktuell only)
    int32_t Einheiten = 0;      // telephone units charged
    int32_t Telefonkosten = 0;  // Pfennig
    int32_t Onlinezeit = 0;     // charged online time, seconds
    int32_t OnlineRest = 0;     // countdown to the next online unit (Aktuell only)
    int32_t Onlinekosten = 0;   // Pfennig
    int32_t Gesamtkosten = 0;   // always Telefonkosten + Onlinekosten

    bool operator==(const TZaehler&) const = default;
};
