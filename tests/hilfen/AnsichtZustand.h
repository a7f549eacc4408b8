// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Schnittstellen.h"

// A main window without a screen for the tests and benchmarks of the core: it keeps what the
// engine sets and answers what it asks, and records the refreshes and the errors reported.
class AnsichtZustand : public Ansicht {
public:
    bool imVordergrund = true;
    bool minimiert = false;
    bool anderesFensterOffen = false;
    Farbe labelOnline = Farbe::clGray;
    Farbe labelFrei = Farbe::clGray;
    std::array<Farbe, 8> tage{Farbe::clGray, Farbe::clGray, Farbe::clGray, Farbe::clGray,
                              Farbe::clGray, Farbe::clGray, Farbe::clGray, Farbe::clGray};  // 1..7
    bool wahlSignal = false;
    bool wahlSondertarif = false;
    int aktualisierungen = 0;
    std::vector<std::string> fehler;

    bool IstImVordergrund() const override { return imVordergrund; }
    bool IstMinimiert() const override { return minimiert; }
    bool AnderesFensterOffen() const override { return anderesFensterOffen; }
    void InDenVordergrund() override { imVordergrund = true; }
    Farbe LabelOnlineFarbe() const override { return labelOnline; }
    void LabelOnlineFaerben(Farbe f) override { labelOnline = f; }
    void LabelFreiFaerben(Farbe f) override { labelFrei = f; }
    void TagFaerben(int wochentag, Farbe f) override {
        if (wochentag >= 1 && wochentag <= 7) tage[wochentag] = f;
    }
    bool WahlSignal() const override { return wahlSignal; }
    bool WahlSondertarif() const override { return wahlSondertarif; }
    void AnzeigeAktualisieren() override { ++aktualisierungen; }
    void FehlerMelden(const std::string& text) override { fehler.push_back(text); }
};
