// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DatumZeit.h"
#include "core/Konstanten.h"
#include "core/Zaehler.h"

// What the main window shows in each display mode (kModusZeit ... kModusUhrzeit).

// The main value; nothing for a mode without one. On LED digits the unit count is grouped as
// "00 00 00" so that it fills the six digits and two separators.
std::optional<std::string> Hauptwert(int16_t modus, const TZaehler& aktuell, bool ledAnzeige,
                                     TDateTime jetzt, const Trenner& trenner);

// The second, smaller value: the time left in the telephone unit while "Restzeit" is selected,
// otherwise the period total of the mode; nothing where it stays as it is (88, 99).
std::optional<std::string> Zweitwert(int16_t modus, bool restzeit, const TZaehler& aktuell,
                                     const TZaehler& gesamt);

// The caption of the minimised window (its icon title); nothing for modes outside 1..6.
std::optional<std::string> MinimiertTitel(int16_t modus, const TZaehler& aktuell);

// The labels drawn aqua in a mode (object names), all others of the eight mode and unit labels
// grey. Empty for 88, 99 and unknown modes.
std::vector<std::string> AquaLabels(int16_t modus);

// The eight mode and unit labels, in the order in which they are greyed.
const std::array<const char*, 8>& ModusLabels();

// The six LED digits and two separators that show a text. A digit of -1 shows nothing; the
// separators use the ordinals of TSeparator: 0 colon, 1 point, 2 comma, 3 black, 4 unlit.
struct LEDBild {
    std::array<int16_t, 6> ziffern{};
    std::array<int, 2> trenner{};
    bool operator==(const LEDBild&) const = default;
};
inline constexpr int kTrennerDoppelpunkt = 0, kTrennerPunkt = 1, kTrennerKomma = 2,
                     kTrennerSchwarz = 3, kTrennerLeer = 4;

// Eight characters (durations, the grouped unit count, date, clock) go to digit, digit,
// separator, digit, digit, separator, digit, digit; any other length is an amount "0000,00":
// four digits, the second separator, two digits, with the first separator unlit.
// A non-digit at a digit's place leaves that digit dark; a digit at a separator's place shows
// the separator unlit.
LEDBild LEDZuordnung(const std::string& text);
