// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/Messzustand.h"

class Profil;

// The settings of TARIMET.INI, one row each: section, key, kind, default and the value in memory
// it fills. Reading, writing and the defaults of a fresh Messzustand all walk this one table, so
// a default can never differ between the reader and the initialiser, and adding a setting is one
// row. (The holidays and the three tariff tables are keyed by number and have loops of their own.)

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

struct Vorgabe {
    int32_t zahl = 0;       // numbers; flags as 1 and 0
    std::string_view text;  // texts
    constexpr Vorgabe(int32_t z) : zahl(z) {}
    constexpr Vorgabe(bool f) : zahl(f ? 1 : 0) {}
    constexpr Vorgabe(const char* t) : text(t) {}
};

// The value in memory. Its type gives the width: a 16-bit value keeps the low 16 bits of the
// 32-bit number read.
using Feld = std::variant<int16_t Messzustand::*, int32_t Messzustand::*, bool Messzustand::*,
                          std::string Messzustand::*>;

struct Einstellung {
    std::string_view abschnitt;
    std::string_view schluessel;
    Art art;
    Vorgabe vorgabe;
    Feld feld;
    Schreiben schreiben = Schreiben::Immer;
};

// All rows; within a section in the order in which its keys are read and written.
std::span<const Einstellung> Einstellungstabelle();

// The rows of a section, read from or written to the profile in table order. Reading gives the
// default for a missing key and for a number or flag whose text is not a number.
void AbschnittLesen(const Profil& p, Messzustand& z, std::string_view abschnitt);
void AbschnittSchreiben(Profil& p, const Messzustand& z, std::string_view abschnitt);

// The one row of this value, for a save that writes it alone (LogbuchIndex with the counters).
void EinstellungSchreiben(Profil& p, const Messzustand& z, Feld feld);

// Every value of the table to its default.
void VorgabenSetzen(Messzustand& z);
