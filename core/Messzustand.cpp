#include "Messzustand.h"

#include "Einstellungen.h"

Messzustand::Messzustand() {
    VorgabenSetzen(*this);
    PrivatBeschreibung.fill(kFreierPlatz);
}
