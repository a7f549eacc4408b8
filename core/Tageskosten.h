// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Messzustand.h"
#include "core/Prognose.h"

// The costs of the billing period day by day, for the chart: each connection counts on the day
// it began. The days run from the first day of the period (or of an earlier first entry, when
// the logbook was not cleared) to the period's last day.
struct Tageskosten {
    Datum tag;
    int32_t telefon = 0, online = 0;  // Pfennig, of the connections begun that day
    int32_t summe = 0;                // running total of the period: the base fee plus every day so far
    int32_t prognose = 0;             // the forecast's straight line at the end of that day
};

struct Kostenverlauf {
    std::vector<Tageskosten> tage;
    Kostenprognose prognose;
    int32_t kostengrenze = 0;
};

// From the general logbook's lines (entry i = zeilen[i-1]) and the state (base fee, billing
// day, limit, totals) as of `heute`.
Kostenverlauf KostenverlaufBerechnen(const std::vector<std::string>& zeilen, const Messzustand& z, const Datum& heute);
