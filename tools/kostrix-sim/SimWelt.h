#pragma once
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "AnsichtZustand.h"
#include "Schnittstellen.h"
#include "SimUhr.h"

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

// The screenless main window. A refused write goes to the error stream once per distinct text,
// so a file that keeps failing does not flood it while metering goes on.
class SimAnsicht : public AnsichtZustand {
public:
    explicit SimAnsicht(std::ostream& fehlerAus) : fehlerAus_(fehlerAus) {}
    void FehlerMelden(const std::string& text) override;
    bool FehlerGemeldet() const { return !fehler.empty(); }

private:
    std::ostream& fehlerAus_;
    std::set<std::string> gemeldet_;
};
