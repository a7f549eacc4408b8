// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messzustand.h"

#include "Einstellungen.h"

Messzustand::Messzustand() {
    VorgabenSetzen(*this);
    PrivatBeschreibung.fill(kFreierPlatz);
}
