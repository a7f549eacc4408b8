// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "core/DatumZeit.h"
#include "core/Messzustand.h"

// The billing period at a glance: where today stands in it and what it will cost.

// A billing period runs from AOL's billing day (OnlineAbrechnung) up to the day before the next
// one; a billing day beyond the end of a month falls on its last day. Without a billing day
// (0) the period is the calendar month.
struct Abrechnungszeitraum {
    Datum beginn;     // first day
    Datum ende;       // last day
    int tage = 0;     // days of the whole period
    int vergangen = 0;  // days elapsed, today included
    int uebrig = 0;     // days after today
};
Abrechnungszeitraum ZeitraumBestimmen(const Datum& heute, int32_t abrechnungstag);

// The forecast of the period: the monthly base fee plus the costs beyond it so far (telephone
// costs, and online costs above the base fee), scaled from the days elapsed to the whole period:
//   Prognose = Grundgebuehr + (Kosten bisher - Grundgebuehr) x Tage / vergangene Tage
// rounded to the Pfennig. The costs so far are those of Gesamt.
struct Kostenprognose {
    Abrechnungszeitraum zeitraum;
    int32_t bisher = 0;    // Gesamt.Gesamtkosten
    int32_t grund = 0;     // the base fee counted, Pfennig
    int32_t prognose = 0;  // Pfennig
};
Kostenprognose PrognoseBerechnen(const Messzustand& z, const Datum& heute);

// "Abrechnungszeitraum 15.12.2026 bis 14.01.2027: bisher 0012,34 DM, Prognose 0034,56 DM, noch 25 Tage"
std::string PrognoseText(const Kostenprognose& p);
// The line under the general logbook: "Bisher 0012,34 DM, Prognose 0034,56 DM, noch 25 Tage"
std::string PrognoseZeile(const Kostenprognose& p);
