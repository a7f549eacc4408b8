// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

// Money in Pfennig as DM with a decimal comma and at least four digits of DM: 1234 -> "0012,34".
std::string PfennigText(int32_t pfennig);

// Seconds as "hh:mm:ss" with at least two digits of hours: 3725 -> "01:02:05".
std::string ZeitText(int32_t sekunden);

// A number with at least `stellen` digits and leading zeros, as the patterns "000000" or "0000" give it.
std::string ZahlText(int32_t zahl, int stellen = 6);
