// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "core/Messzustand.h"
#include "core/Schnittstellen.h"
#include "core/Speicher.h"
#include "core/TagEinstufen.h"

// The metering engine, run on every tick of the main window's timer.
class Messwerk {
public:
    Messwerk(Messzustand& z, Uhr& uhr, Ansicht& ansicht, Traegersonde& traeger, FreibereichSonde& frei,
             Signalgeber& signal, ZaehlerSpeicher& speicher);

    // One tick: on-top rule, line state, then connect, tick or disconnect.
    void SekundenTimerTimer();

    // The private entry of a running connection (each does nothing while offline or with no
    // active private logbook). Schliessen writes the stretch so far when it lasted more than
    // 2 seconds; Oeffnen starts a fresh entry that the next unit or the end appends.
    void PrivatEintragSchliessen();
    void PrivatEintragOeffnen();
    // Close, make `index` the active private logbook, open (nothing when it is already active).
    void PrivatLogbuchWechseln(int16_t index);
    // The main window's click on "Logbuch:": the next private logbook in use after the active
    // one, or none after the last.
    void NaechstesPrivatLogbuch();

    // After a tick: for how many milliseconds from its clock reading the following ticks
    // would find nothing to do, the user and the announcements of the line left aside
    // (see Taktruhe); 0 when the next tick may act.
    int64_t TaktruheMs();

private:
    // What the running connection has added to Gesamt and taken from ZusatzFreidauer, so that
    // an annulled connection gives back exactly that. Wider than the counters, so that a
    // connection that runs into their limits adds up here without overflow.
    struct Belastung {
        int64_t Zeit = 0, Einheiten = 0, Telefonkosten = 0, Onlinezeit = 0, Onlinekosten = 0;
        int32_t ZusatzFreidauer = 0;
    };

    // Each step of a tick works on the tick's one clock reading.
    void Verbinden(const Zeitpunkt& jetzt);
    void Takt(const Zeitpunkt& jetzt);
    void Trennen(const Zeitpunkt& jetzt);
    void Annullieren();
    // Charges an online unit of `dauer` seconds that is about to be added to Gesamt.Onlinezeit:
    // free within the free time, then from ZusatzFreidauer; returns the Pfennig it costs.
    int32_t OnlineEinheitBerechnen(int32_t dauer);
    // A unit of the kind `Art` (Telefoneinheit, Onlineeinheit in Messwerk.cpp) raises its two
    // counters, the amount (one unit, or the online unit's seconds) and the costs, by `menge`
    // and `preis`. Anrechnen does so on Aktuell, Gesamt and what the connection charged (the
    // caller sums the costs); NeueEinheit, for a unit that begins while connected, also sums
    // the costs, saves and adds the unit to the private entry.
    template <class Art>
    void Anrechnen(int32_t menge, int32_t preis);
    template <class Art>
    void NeueEinheit(const Zeitpunkt& jetzt, int32_t menge, int32_t preis);
    void PrivatZeitSetzen(const Zeitpunkt& jetzt);
    void ZaehlerSpeichern();
    void PrivatEintragSchreiben();
    void AnzeigeAktualisieren();

    Messzustand& z_;
    Uhr& uhr_;
    Ansicht& ansicht_;
    Traegersonde& traeger_;
    FreibereichSonde& frei_;
    Signalgeber& signal_;
    ZaehlerSpeicher& speicher_;

    Tageinstufung tag_;
    std::optional<Zeitpunkt> ablesung_;  // the last tick's clock reading, when it read one
    Belastung belastung_{};
    std::array<int16_t, kPrivatPlaetze> privatAngehaengt_{};  // entries appended per private logbook
};
