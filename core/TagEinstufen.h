// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Messzustand.h"
#include "Schnittstellen.h"

// Classifies the day: sets EinheitDauer for the hour and kind of day now in force, colours the
// weekday labels and sets LogbuchMeldung when the billing reminder is due.
void TagEinstufen(Messzustand& z, Uhr& uhr, Ansicht& ansicht);
