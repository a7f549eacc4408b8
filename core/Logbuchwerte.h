// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "core/DatumZeit.h"

// The texts of a logbook cell read back as values, whatever the regional separators were when
// the line was written.

// A date-time: six groups of digits (day, month, year, hour, minute, second) of the widths
// 2, 2, 4, 2, 2, 2 between any separators. False for anything else ("***  Abbruch!!  ***").
bool DatumZeitAusText(const std::string& text, Datum& datum, Uhrzeit& zeit);

// Money as PfennigText writes it ("0012,34", "-0000,05"), blanks around it allowed.
bool PfennigAusText(const std::string& text, int32_t& pfennig);

// Text without the blanks at both ends.
std::string OhneRandblanks(const std::string& text);
