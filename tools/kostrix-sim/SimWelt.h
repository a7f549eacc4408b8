// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "core/Schnittstellen.h"
#include "tools/kostrix-sim/SimUhr.h"

// The world around the simulated meter: a modem line, the online service's free area, the
// loudspeaker and the main window.

class SimTraeger : public Traegersonde {
public:
    bool online = false;
    uint8_t ModemStatusLesen() override { return online ? 0x80 : 0x00; }
};

class SimFreibereich : public FreibereichSonde {
public:
    bool frei = false;
    bool ImFreienBereich() override { return frei; }
};

// Each beep becomes one line "piep YYYY-MM-DD hh:mm:ss" with the local time of the tick.
class SimSignal : public Signalgeber {
public:
    SimSignal(const SimUhr& uhr, std::ostream& aus) : uhr_(uhr), aus_(aus) {}
    void Piep() override;

private:
    const SimUhr& uhr_;
    std::ostream& aus_;
};

// The screenless main window: it is always in front, keeps the online label's colour (the manual
// switch reads it) and the check marks of the two menu switches. A refused write goes to the
// error stream once per distinct text, so a file that keeps failing does not flood it while
// metering goes on.
class SimAnsicht : public Ansicht {
public:
    explicit SimAnsicht(std::ostream& fehlerAus) : fehlerAus_(fehlerAus) {}

    bool wahlSignal = false;
    bool wahlSondertarif = false;

    bool IstImVordergrund() const override { return true; }
    bool IstMinimiert() const override { return false; }
    bool AnderesFensterOffen() const override { return false; }
    void InDenVordergrund() override {}
    Farbe LabelOnlineFarbe() const override { return labelOnline_; }
    void LabelOnlineFaerben(Farbe f) override { labelOnline_ = f; }
    void LabelFreiFaerben(Farbe) override {}
    void TagFaerben(int, Farbe) override {}
    bool WahlSignal() const override { return wahlSignal; }
    bool WahlSondertarif() const override { return wahlSondertarif; }
    void AnzeigeAktualisieren() override {}
    void FehlerMelden(const std::string& text) override;
    bool FehlerGemeldet() const { return !gemeldet_.empty(); }

private:
    std::ostream& fehlerAus_;
    Farbe labelOnline_ = Farbe::clGray;
    std::set<std::string> gemeldet_;
};
