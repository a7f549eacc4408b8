// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The values of the settings table (Einstellungen): sections PROGRAMM and ALLGEMEIN of
// TARIMET.INI and the extra free time of GESAMT. A plain record of its own, so that the table
// can name its members without knowing the rest of the meter state, and the meter state
// (Messzustand, which holds these values) can take its defaults from the table.
struct Einstellungswerte {
    // Section PROGRAMM.
    int16_t PositionX{}, PositionY{};  // kept up to date with the main window's position
    int16_t LogbuchIndex{};
    bool ManuellOnline{}, ManuellFrei{};
    std::string Startdatei;
    int16_t AnzeigeRefresh{};
    bool Digitalanzeige{};
    bool LogbuchMeldung{};
    int16_t LogbuchMonat{};
    int16_t ModemPort{};
    bool AnzeigeAktFenster{}, AnzeigeAOLFenster{};
    std::string ModemGeraet;  // device of the chosen port; empty = /dev/ttyS<ModemPort>
    std::string Netzwerkschnittstelle;  // interface that is the line (ppp0, wwan0); empty = the modem

    // Section ALLGEMEIN.
    int32_t EinheitenKosten{}, OnlineDauer{}, OnlineKosten{}, OnlineFreidauer{}, OnlineGrundkosten{},
            OnlineAbrechnung{};
    int32_t Kostengrenze{};  // monthly cost limit in Pfennig, 0 = none

    // Section GESAMT, beside the period counters: the extra free time, which the engine lowers
    // while it is used up.
    int32_t ZusatzFreidauer{};

    // Keys of our own whose text in the file is no number: the value above holds the default,
    // and the file keeps the text as it stands (no save writes the key) until the user enters
    // a value and takes the key out of this list. The names are the settings table's own.
    std::vector<std::string_view> Unlesbar;
};
