// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogbuchExport.h"

#include "core/CsvExport.h"
#include "core/Profil.h"
#include "core/Speicher.h"
#include "core/SystemUhr.h"

std::string LogbuchCsvLesen(const Messzustand& z, int privat) {
    // The storage reads into a state of its own: the caller's stays as it is.
    Messzustand lesen = z;
    SystemUhr uhr;
    Dateispeicher speicher(lesen, uhr);
    if (privat == 0) return AllgemeinesLogbuchCsv(speicher.LogbuchEintraegeLesen(lesen.LogbuchIndex));
    const int anzahl = lesen.PrivatEintraege[static_cast<size_t>(privat)];
    return PrivatesLogbuchCsv(speicher.PrivatEintraegeLesen(privat, anzahl));
}

std::string LogbuchExportieren(const std::string& iniPfad, const std::string& logPfad, const std::string& datei,
                               int privat) {
    if (privat < 0 || privat > 5) return "Ein privates Logbuch hat die Nummer 1 bis 5.";
    Messzustand z;
    z.IniPfad = iniPfad;
    z.LogPfad = logPfad;
    SystemUhr uhr;
    Dateispeicher speicher(z, uhr);
    // A logbook that cannot be read is no empty one.
    const Profil logbuch = Profil::Laden(privat ? logPfad : iniPfad);
    if (!logbuch.Lesbar()) return logbuch.Lesefehler();
    speicher.EinstellungenLesen();
    speicher.PrivatKatalogLesen();
    if (privat && z.PrivatBeschreibung[static_cast<size_t>(privat)] == kFreierPlatz)
        return "Das private Logbuch " + std::to_string(privat) + " gibt es nicht.";
    try {
        // What an export cut off by a crash left beside the file goes with the next one.
        VerwaisteEntfernen(datei);
        AtomarSchreiben(datei, LogbuchCsvLesen(z, privat));
    } catch (const SchreibFehler& f) {
        return f.what();
    }
    return {};
}
