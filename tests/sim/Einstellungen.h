// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a user with the City tariff, as the tests hand them to the simulator.
#include <string>

#include "core/Standardtarife.h"

namespace simtest {

// Builds the text of the two profile files that a simulator run starts from. One builder fills
// TARIMET.INI from the overrides passed in, the other returns a fixed TARIMET.LOG. Neither touches
// the disk; the tests write the strings themselves. The private rows repeat connections 0001 and
// 0004 of the general logbook, so both texts have to change together.
struct Vorgaben {
    bool manuellOnline = false, manuellFrei = false;
    int einheitDauer = 0;   // > 0: every hour of both tables has this unit length, else City-Tarif
    // Written as OnlineDauer; with 6, the 500 s of entry 0004 stand as 504 s online, the next
    // multiple of 6.
    int onlineDauer = 6;
    int logbuchMonat = 1;
};

// Four entries of an earlier period in the general logbook, the free time used up.
inline std::string TarimetIni(const Vorgaben& v = {}) {
    const std::string nl = "\r\n";
    // LogbuchIndex has to equal the last number under [LOGBUCH]: the crash test expects its first
    // new connection to become 5.
    std::string t = "; AOL-Kostrix settings" + nl + "[PROGRAMM]" + nl + "PositionX=100" + nl + "PositionY=200" + nl +
                    "LogbuchIndex=4" + nl + "ManuellOnline=" + (v.manuellOnline ? "1" : "0") + nl +
                    "ManuellFrei=" + (v.manuellFrei ? "1" : "0") + nl + "Startdatei=" + nl + "AnzeigeRefresh=0" + nl +
                    "Digitalanzeige=1" + nl + "LogbuchMeldung=0" + nl + "LogbuchMonat=" + std::to_string(v.logbuchMonat) + nl + "ModemPort=0" + nl +
                    "AnzeigeAktFenster=0" + nl + "AnzeigeAOLFenster=0" + nl + nl + "[ALLGEMEIN]" + nl +
                    "EinheitenKosten=12" + nl + "OnlineDauer=" + std::to_string(v.onlineDauer) + nl + "OnlineKosten=1" +
                    nl + "OnlineFreidauer=7200" + nl + "OnlineGrundkosten=990" + nl + "OnlineAbrechnung=15" + nl + nl;
    const Standardtarif& city = Standardtarife()[0];
    for (const char* abschnitt : {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"}) {
        t += std::string("[") + abschnitt + "]" + nl;
        for (int h = 0; h < 24; ++h) {
            // Only the holiday section takes the feiertag table; TARIF_SONDER shares the werktags
            // values.
            const std::string wert = v.einheitDauer > 0 ? std::to_string(v.einheitDauer)
                                     : std::string(abschnitt) == "TARIF_FEIERTAG"
                                         ? std::string(city.feiertag[h])
                                         : std::string(city.werktags[h]);
            // Hour keys have two digits, 00 to 23.
            t += (h < 10 ? "0" : "") + std::to_string(h) + "=" + wert + nl;
        }
        t += nl;
    }
    // Onlinezeit equals OnlineFreidauer (7200), so a new connection costs online money at once:
    // 186 s give 31 steps of 6 s, 0,31. Gesamtkosten must stay the sum of both costs, 120 + 990 =
    // 1110, which the crash test checks.
    t += "[GESAMT]" + nl + "Zeit=1000" + nl + "Einheiten=10" + nl + "Onlinezeit=7200" + nl + "Telefonkosten=120" + nl +
         "Onlinekosten=990" + nl + "Gesamtkosten=1110" + nl + "ZusatzFreidauer=0" + nl + nl + "[LOGBUCH]" + nl +
         "0001=02.01.2026 20:00:00|02.01.2026 20:10:00|00:10:00|000004|0000,48|00:10:00|0000,00|0000,48" + nl +
         "0002=03.01.2026 09:00:00|03.01.2026 09:01:30|00:01:30|000001|0000,12|00:01:30|0000,00|0000,12" + nl +
         "0003=05.01.2026 18:00:00|05.01.2026 18:05:00|00:05:00|000002|0000,24|00:05:00|0000,00|0000,24" + nl +
         "0004=07.01.2026 11:00:00|07.01.2026 11:08:20|00:08:20|000006|0000,72|00:08:24|0000,00|0000,72" + nl;
    return t;
}

// One private logbook "Arbeit" in use and active, with two entries.
inline std::string TarimetLog() {
    const std::string nl = "\r\n";
    // Eintraege_1 must match the rows under [LOGBUCH_1], since new entries are numbered after it.
    std::string t = "[ALLGEMEIN]" + nl + "Anzahl=1" + nl + "Index=1" + nl + "Beschreibung_1=Arbeit" + nl + "Eintraege_1=2" + nl;
    for (int n = 2; n <= 5; ++n)
        t += "Beschreibung_" + std::to_string(n) + "=???" + nl + "Eintraege_" + std::to_string(n) + "=0" + nl;
    // Durations here are plain seconds and costs have no comma: 00:10:00 becomes 000600, 0000,48
    // becomes 000048. The last field is free text and may be empty, but its separator stays.
    t += nl + "[LOGBUCH_1]" + nl +
         "0001=02.01.2026 20:00:00|02.01.2026 20:10:00|000600|000004|000048|000600|000000|000048|Recherche" + nl +
         "0002=07.01.2026 11:00:00|07.01.2026 11:08:20|000500|000006|000072|000504|000000|000072|" + nl;
    return t;
}

}  // namespace simtest
