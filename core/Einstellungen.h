// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/Einstellungswerte.h"

class Profil;

// The settings of TARIMET.INI, one row each: section, key, kind, default, allowed range and the
// value in memory it fills. Reading, writing, the defaults of a fresh Messzustand, the check of
// what was read and the limits of the options dialog's fields all walk this one table, so a
// default or a range can never differ between them, and adding a setting is one row. (The
// holidays and the three tariff tables are keyed by number and have loops of their own.)

inline constexpr std::string_view kAbschnittProgramm = "PROGRAMM";
inline constexpr std::string_view kAbschnittAllgemein = "ALLGEMEIN";
inline constexpr std::string_view kAbschnittGesamt = "GESAMT";

// How the value is written as text: a decimal number, "1"/"0", or the text as it is.
enum class Art { Zahl, Flag, Text };

enum class Schreiben {
    Immer,
    // For keys of our own that the Windows program does not know: written only when the value
    // differs from the default or the key is in the file already, so that a profile of the
    // Windows program comes back byte for byte until the setting is used, and a value set back
    // to its default is saved as such.
    WennGesetztOderVorhanden,
};

// The numbers a setting may hold, both ends included.
struct Zahlenbereich {
    int32_t kleinste;
    int32_t groesste;
    constexpr bool Enthaelt(int64_t zahl) const { return zahl >= kleinste && zahl <= groesste; }
    constexpr bool operator==(const Zahlenbereich&) const = default;
};
inline constexpr Zahlenbereich kGanzzahl{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
inline constexpr Zahlenbereich kSechzehnBit{std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
inline constexpr Zahlenbereich kNichtNegativ{0, std::numeric_limits<int32_t>::max()};  // prices, unit lengths
inline constexpr Zahlenbereich kAbrechnungstag{0, 31};                                 // 0 = no reminder
inline constexpr Zahlenbereich kLogbuchMonat{0, 12};  // month of the last clearing, 0 = never
// An hour of a tariff table: a unit length in seconds, held in 16 bits.
inline constexpr Zahlenbereich kTarifzelle{0, std::numeric_limits<int16_t>::max()};

struct Vorgabe {
    int32_t zahl = 0;       // numbers; flags as 1 and 0
    std::string_view text;  // texts
    constexpr Vorgabe(int32_t z) : zahl(z) {}
    constexpr Vorgabe(bool f) : zahl(f ? 1 : 0) {}
    constexpr Vorgabe(const char* t) : text(t) {}
};

// The value in memory. Its type gives the width: a 16-bit value keeps the low 16 bits of the
// 32-bit number read.
using Feld = std::variant<int16_t Einstellungswerte::*, int32_t Einstellungswerte::*, bool Einstellungswerte::*,
                          std::string Einstellungswerte::*>;

struct Einstellung {
    std::string_view abschnitt;
    std::string_view schluessel;
    Art art;
    Vorgabe vorgabe;
    // Numbers only: what the value may be. A number read outside it is reported and, as every
    // loaded value, taken as it is (a 16-bit value keeps its low 16 bits).
    Zahlenbereich bereich;
    Feld feld;
    Schreiben schreiben = Schreiben::Immer;
};

// All rows; within a section in the order in which its keys are read and written.
std::span<const Einstellung> Einstellungstabelle();

// The range of the row of this value (kGanzzahl for a value that is no row of the table).
Zahlenbereich Bereich(Feld feld);

// The rows of a section, read from or written to the profile in table order. Reading gives the
// default for a missing key and for a number or flag whose text is not a number. Each number
// read outside its range is told once on `meldungen` (standard error unless given), with what
// the program uses:
//   "/pfad/TARIMET.INI: ungültiger Wert 7 für ModemPort (erlaubt 0 bis 3), verwendet wird 7"
// and so is each number of our own whose text is no number, which the file then keeps:
//   "/pfad/TARIMET.INI: der Wert "abc" für Kostengrenze ist keine Zahl, verwendet wird 0; er
//    bleibt in der Datei, bis ein Wert eingegeben wird"
void AbschnittLesen(const Profil& p, Einstellungswerte& z, std::string_view abschnitt);
void AbschnittLesen(const Profil& p, Einstellungswerte& z, std::string_view abschnitt, std::ostream& meldungen);
void AbschnittSchreiben(Profil& p, const Einstellungswerte& z, std::string_view abschnitt);

// The one row of this value, for a save that writes it alone (LogbuchIndex with the counters).
void EinstellungSchreiben(Profil& p, const Einstellungswerte& z, Feld feld);

// The user entered a value for this setting: the next save writes it, also over a text of the
// file that was kept because it was no number (Einstellungswerte::Unlesbar).
void WertEingegeben(Einstellungswerte& z, Feld feld);

// Every value of the table to its default.
void VorgabenSetzen(Einstellungswerte& z);
