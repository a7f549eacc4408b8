// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/kostrix-sim/Simulation.h"

#include "core/Messzustand.h"
#include "tools/kostrix-sim/SimUhr.h"
#include "tools/kostrix-sim/SimWelt.h"
#include "core/Sitzung.h"

namespace {

// Replays a parsed scenario against the metering engine in fixed steps of simulated time.
// Simulieren builds a Lauf at the first line's instant, starts it, and on each tick applies the
// lines that are due before it lets the engine tick. Lauf joins the engine to a simulated clock,
// line, free area, beeper and window; the events change these or call the engine directly. The
// closing values are read from the shared Messzustand once the loop is over.
void Schlusswerte(const Messzustand& z, std::ostream& aus) {
    const auto zaehler = [&aus](const char* name, const TZaehler& c) {
        aus << name << ".Zeit=" << c.Zeit << '\n'
            << name << ".Einheiten=" << c.Einheiten << '\n'
            << name << ".Telefonkosten=" << c.Telefonkosten << '\n'
            << name << ".Onlinezeit=" << c.Onlinezeit << '\n'
            << name << ".Onlinekosten=" << c.Onlinekosten << '\n'
            << name << ".Gesamtkosten=" << c.Gesamtkosten << '\n';
    };
    zaehler("Aktuell", z.Aktuell);
    zaehler("Gesamt", z.Gesamt);
    aus << "ZusatzFreidauer=" << z.ZusatzFreidauer << '\n'
        << "LogbuchIndex=" << z.LogbuchIndex << '\n'
        << "PrivatIndex=" << z.PrivatIndex << '\n';
    aus.flush();
}

class Lauf {
public:
    Lauf(const SimOptionen& optionen, int64_t startMs, std::ostream& aus, std::ostream& fehler)
        : uhr_(startMs), signal_(uhr_, aus), ansicht_(fehler), sitzung_(z_, uhr_, traeger_, frei_, signal_),
          verzeichnis_(optionen.verzeichnis) {
        // Separators from the options win; the regional settings are asked only when there are
        // none. They are set here so that they are in place before Starten runs.
        z_.trenner = optionen.trenner ? *optionen.trenner : RegionaleTrenner();
        sitzung_.AnsichtSetzen(ansicht_);
    }

    // As the main window is created: mode 1, offline, counters, settings, catalogue, the day.
    void Starten() { sitzung_.Starten(verzeichnis_); }

    void Takt(int64_t utcMs) {
        // The clock may still stand at the last event's time, so it is moved to the tick before
        // the engine runs.
        uhr_.Stellen(utcMs);
        Geschuetzt([&] { sitzung_.Takt(); });
    }

    // Returns false when the program ends with this event.
    bool Anwenden(const SzenarioZeile& zeile) {
        uhr_.Stellen(zeile.utcMs);
        switch (zeile.ereignis) {
            // Nothing to do here, because Simulieren calls Starten itself and begins with the
            // second line.
            case Ereignis::Start:
                break;
            case Ereignis::Online:
            case Ereignis::Offline: {
                const bool online = zeile.ereignis == Ereignis::Online;
                // The simulated carrier follows the event in manual mode too; the switch below
                // comes on top of it.
                traeger_.online = online;
                // With the manual switch the user's double click on "Online" gives the line
                // state; it is made only when the label does not show that state already.
                const bool zeigtOnline = ansicht_.LabelOnlineFarbe() == Farbe::clFuchsia;
                if (z_.ManuellOnline && zeigtOnline != online) sitzung_.VerbindungUmschalten();
                break;
            }
            case Ereignis::Frei:
            case Ereignis::NichtFrei: {
                const bool frei = zeile.ereignis == Ereignis::Frei;
                frei_.frei = frei;
                // The manual switch works only while online; offline it just greys the label.
                if (z_.ManuellFrei && (!z_.IstOnline || z_.ImFreienBereich != frei))
                    sitzung_.FreierBereichUmschalten();
                break;
            }
            case Ereignis::Sondertarif:
                ansicht_.wahlSondertarif = !ansicht_.wahlSondertarif;
                break;
            case Ereignis::Signal:
                ansicht_.wahlSignal = !ansicht_.wahlSignal;
                break;
            case Ereignis::Logbuch:
                Geschuetzt([&] { sitzung_.NaechstesPrivatLogbuch(); });
                break;
            case Ereignis::LogbuchLoeschen:
                Geschuetzt([&] { sitzung_.speicher().LogbuchLoeschen(); });
                break;
            case Ereignis::Ende:
                // Beenden returns its error texts instead of one exception; each counts as
                // reported and makes Simulieren return 1.
                for (const std::string& text : sitzung_.Beenden()) ansicht_.FehlerMelden(text);
                return false;
            case Ereignis::Absturz:
                // Beenden is not called, so whatever it would have saved is lost.
                return false;
        }
        return true;
    }

    const Messzustand& Zustand() const { return z_; }
    bool FehlerGemeldet() const { return ansicht_.FehlerGemeldet(); }

private:
    // Runs one step and turns a SchreibFehler into a reported message, so that the run goes on.
    // Other exceptions pass through and end the run.
    template <class F>
    void Geschuetzt(F schritt) {
        try {
            schritt();
        } catch (const SchreibFehler& e) {
            ansicht_.FehlerMelden(e.what());
        }
    }

    // Members are built in this order, whatever the constructor's list says. signal_ needs uhr_,
    // and sitzung_ needs the state and the devices, so both must stay below them; destruction runs
    // the other way round.
    Messzustand z_;
    SimUhr uhr_;
    SimTraeger traeger_;
    SimFreibereich frei_;
    SimSignal signal_;
    SimAnsicht ansicht_;
    Sitzung sitzung_;
    std::string verzeichnis_;
};

}  // namespace

int Simulieren(const Szenario& szenario, const SimOptionen& optionen, std::ostream& aus, std::ostream& fehler) {
    // front() and back() below need at least one line.
    if (szenario.empty()) return 0;
    const int64_t start = szenario.front().utcMs;
    const int64_t letzte = szenario.back().utcMs;
    Lauf lauf(optionen, start, aus, fehler);
    lauf.Starten();

    // Ticks at start, start + 195 ms, ... through the first tick at or after the last line, so
    // that the last line's event still takes effect.
    const int64_t letzterTakt = (letzte - start + kTaktMs - 1) / kTaktMs;
    size_t naechste = 1;
    bool laeuft = true;
    for (int64_t k = 0; laeuft && k <= letzterTakt; ++k) {
        const int64_t takt = start + k * kTaktMs;
        // Several lines can fall due in one tick and are applied in file order. After an ending
        // event neither a further line nor this tick is run.
        while (laeuft && naechste < szenario.size() && szenario[naechste].utcMs <= takt)
            laeuft = lauf.Anwenden(szenario[naechste++]);
        if (laeuft) lauf.Takt(takt);
    }
    // Printed after a crash event as well, since the values come from memory and not from the
    // files.
    Schlusswerte(lauf.Zustand(), aus);
    return lauf.FehlerGemeldet() ? 1 : 0;
}
