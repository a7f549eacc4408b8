// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <limits>

// A signed 32-bit counter that stops at its limits instead of wrapping round: a period total
// that overflowed would turn from the largest amount into a negative one. Reads as int32_t.
class Zaehlwert {
public:
    constexpr Zaehlwert(int32_t wert = 0) : wert_(wert) {}
    constexpr operator int32_t() const { return wert_; }

    constexpr Zaehlwert& operator+=(int64_t d) {
        wert_ = Begrenzt(int64_t{wert_} + d);
        return *this;
    }
    constexpr Zaehlwert& operator-=(int64_t d) {
        wert_ = Begrenzt(int64_t{wert_} - d);
        return *this;
    }

    constexpr Zaehlwert& operator++() { return *this += 1; }
    constexpr Zaehlwert& operator--() { return *this -= 1; }
    constexpr Zaehlwert operator++(int) {
        const Zaehlwert alt = *this;
        *this += 1;
        return alt;
    }
    constexpr Zaehlwert operator--(int) {
        const Zaehlwert alt = *this;
        *this -= 1;
        return alt;
    }

    static constexpr int32_t Begrenzt(int64_t w) {
        if (w > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (w < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(w);
    }

private:
    int32_t wert_;
};

// One connection's or one billing period's counters. The field order matters:
// a whole record is copied into a private-logbook entry.
struct TZaehler {
    Zaehlwert Zeit = 0;           // seconds connected
    Zaehlwert EinheitRest = 0;    // countdown to the next telephone unit (Aktuell only)
    Zaehlwert Einheiten = 0;      // telephone units charged
    Zaehlwert Telefonkosten = 0;  // Pfennig
    Zaehlwert Onlinezeit = 0;     // charged online time, seconds
    Zaehlwert OnlineRest = 0;     // countdown to the next online unit (Aktuell only)
    Zaehlwert Onlinekosten = 0;   // Pfennig
    Zaehlwert Gesamtkosten = 0;   // always Telefonkosten + Onlinekosten

    bool operator==(const TZaehler&) const = default;
};
