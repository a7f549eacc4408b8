// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Messzustand.h"

#include "core/Einstellungen.h"

// Starts the meter with default settings and every private-logbook place marked free.
Messzustand::Messzustand() {
    VorgabenSetzen(*this);
    PrivatBeschreibung.fill(kFreierPlatz);
}
