// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/DatumZeit.h"
#include "core/Farbe.h"

// What the meter needs of the world outside the core. Each has a real implementation (system
// clock, serial port, X11, the Qt main window) and one for tests and the simulator.

// One reading of the clock: the local day count for everything stored and shown, and a
// millisecond count that does not jump at daylight-saving changes or when the clock is set,
// for elapsed connection time.
struct Zeitpunkt {
    TDateTime lokal = 0;
    int64_t monotonMs = 0;
};

class Uhr {
public:
    virtual ~Uhr() = default;
    virtual Zeitpunkt Jetzt() = 0;
};

// The modem status byte of the chosen port, laid out as a UART's modem status register:
// bit 0x80 is carrier detect.
class Traegersonde {
public:
    virtual ~Traegersonde() = default;
    virtual uint8_t ModemStatusLesen() = 0;
    // Whether the status may change without an announcement, so that every tick has to read
    // it (a modem's carrier). A probe that answers false calls the function given to
    // BeiAenderung, on a thread of its own, whenever the status may have changed.
    virtual bool AendertSichUnangekuendigt() const { return true; }
    virtual void BeiAenderung(std::function<void()> /*melden*/) {}
};

// Asks the online service's client whether the user is inside its free area.
class FreibereichSonde {
public:
    virtual ~FreibereichSonde() = default;
    virtual bool ImFreienBereich() = 0;
    // Whether the answer may change from one question to the next without the user doing
    // anything (false for a probe whose answer cannot change).
    virtual bool AendertSichUnangekuendigt() const { return true; }
};

// The warning beep 20 seconds before the next telephone unit.
class Signalgeber {
public:
    virtual ~Signalgeber() = default;
    virtual void Piep() = 0;
};

// What the engine and the day classification need of the main window.
class Ansicht {
public:
    virtual ~Ansicht() = default;

    // Stay-on-top rule.
    virtual bool IstImVordergrund() const = 0;    // has the stay-on-top style
    virtual bool IstMinimiert() const = 0;
    virtual bool AnderesFensterOffen() const = 0;  // options, logbook, private logbooks or about
    virtual void InDenVordergrund() = 0;          // give the stay-on-top style back

    virtual Farbe LabelOnlineFarbe() const = 0;   // fuchsia = online in manual mode
    virtual void LabelOnlineFaerben(Farbe f) = 0;
    virtual void LabelFreiFaerben(Farbe f) = 0;
    virtual void TagFaerben(int wochentag, Farbe f) = 0;  // 1 = LabelSo ... 7 = LabelSa

    virtual bool WahlSignal() const = 0;      // check mark "Signal 20 sek. vor Einheitenende"
    virtual bool WahlSondertarif() const = 0;  // check mark "heute Sondertarif nutzen"

    virtual void AnzeigeAktualisieren() = 0;

    // A write the system refused: the window shows it once the current step has unwound.
    virtual void FehlerMelden(const std::string& text) = 0;
};
