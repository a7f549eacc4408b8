// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "core/Messzustand.h"

// The fixed-position lines of the general and the private logbooks.

inline constexpr const char* kAbbruchMarke = "***  Abbruch!!  ***";

// General line of Startzeit, Endzeit (0 = not ended: the marker) and Aktuell, 88 characters.
std::string AllgemeineZeileBauen(TDateTime start, TDateTime ende, const TZaehler& aktuell, const Trenner& t);

// Private line of PrivatEintrag, 81 characters, no note.
std::string PrivateZeileBauen(const TPrivatEintrag& eintrag, const Trenner& t);

// The general line cut by position (1-19, 21-39, 41-48, 50-55, 57-63, 65-72, 74-80, 82-88);
// a cut beyond the end gives what exists, possibly "". A line whose fields grew wider than
// their places (both dates in place, a later bar moved or the last field longer) is cut at its
// bars instead.
struct AllgemeineZeile {
    std::string Start, Ende, Dauer, Einheiten, Telefonkosten, Onlinezeit, Onlinekosten, Gesamtkosten;
};
AllgemeineZeile AllgemeineZeileLesen(const std::string& zeile);

// The private line cut by position; each number is 0 when its text is not a number. As above,
// a line with wider fields is cut at its bars, the note then following the eighth bar.
struct PrivateZeile {
    std::string Start, Ende;
    int32_t Zeit = 0, Einheiten = 0, Telefonkosten = 0, Onlinezeit = 0, Onlinekosten = 0, Gesamtkosten = 0;
    std::string Bemerkung;  // from position 83 on
};
PrivateZeile PrivateZeileLesen(const std::string& zeile);

// The part of a stored private line that a saved note leaves alone: its first 81 characters,
// or everything before the note's bar when the fields are wider.
std::string PrivaterFesterTeil(const std::string& zeile);
