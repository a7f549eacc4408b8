// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The numbers that stand for something across the program, so that a reader meets a name
// instead of a bare 5, 88 or 3.

// Private logbooks: the places 1..kPrivatLogbuecher of TARIMET.LOG (sections LOGBUCH_1 ...);
// PrivatIndex 0 means that none is active. Arrays indexed by place keep index 0 unused.
inline constexpr int kPrivatLogbuecher = 5;
inline constexpr int kPrivatPlaetze = kPrivatLogbuecher + 1;  // size of an array indexed by place
inline constexpr bool IstPrivatLogbuch(int index) { return index >= 1 && index <= kPrivatLogbuecher; }

// What the main display shows (AnzeigeModus). The six values are stepped through in this order;
// the date and the clock are shown only while their button is held.
inline constexpr int16_t kModusZeit = 1;
inline constexpr int16_t kModusEinheiten = 2;
inline constexpr int16_t kModusTelefonkosten = 3;
inline constexpr int16_t kModusOnlinezeit = 4;
inline constexpr int16_t kModusOnlinekosten = 5;
inline constexpr int16_t kModusGesamtkosten = 6;
inline constexpr int16_t kModusDatum = 88;
inline constexpr int16_t kModusUhrzeit = 99;
inline constexpr int16_t kModusErster = kModusZeit, kModusLetzter = kModusGesamtkosten;
inline constexpr bool IstDatumOderUhrzeit(int modus) { return modus == kModusDatum || modus == kModusUhrzeit; }

// Seconds left in the telephone unit when the warning beep sounds.
inline constexpr int32_t kWarnpunkt = 20;

// The kind of day (Tagesart), which chooses the tariff table in force.
inline constexpr int16_t kTagesartWerktag = 1;   // Monday to Friday: TarifWerktags
inline constexpr int16_t kTagesartFeiertag = 2;  // Saturday, Sunday or a holiday: TarifFeiertag
inline constexpr int16_t kTagesartSonder = 3;    // the special tariff switched on: TarifSonder

// Holidays: entries 1..kAnzahlFeiertage (keys "01".."20" of FEIERTAGE); index 0 of the array unused.
inline constexpr int kAnzahlFeiertage = 20;
