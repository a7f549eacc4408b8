// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/DatumZeit.h"

// The nationwide German public holidays of a year, for the button on the holidays page.

struct Feiertag {
    Datum datum;
    const char* name;
};

// Easter Sunday of the Gregorian calendar (the anonymous Gregorian computus).
Datum Ostersonntag(int jahr);

// Neujahr, Karfreitag, Ostermontag, 1. Mai, Christi Himmelfahrt, Pfingstmontag, Tag der Deutschen
// Einheit, 1. and 2. Weihnachtstag, in the order of the year.
std::vector<Feiertag> BundesweiteFeiertage(int jahr);

struct FeiertageErgebnis {
    int eingetragen = 0;   // entries added
    int vorhanden = 0;     // days that the list already held
    int ohnePlatz = 0;     // days left out because all 20 places were taken
};

// Adds the holidays of `jahr` to the list 1..20 (index 0 unused) in the form that the day
// classification matches, "dd/mm/" with the regional date separator; a day already listed is
// skipped, and each new entry takes the next empty place.
FeiertageErgebnis FeiertageEintragen(std::array<std::string, 21>& feiertage, int jahr, const Trenner& trenner);
