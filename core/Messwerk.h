#pragma once
#include "Messzustand.h"
#include "Schnittstellen.h"
#include "Speicher.h"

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
    // Close, make `index` the active private logbook, open.
    void PrivatLogbuchWechseln(int16_t index);
    // The main window's click on "Logbuch:": the next private logbook in use after the active
    // one, or none after the last.
    void NaechstesPrivatLogbuch();

private:
    // (the engine's own helpers and what the connect step charged, for an exact roll-back)
    struct Impl;
    Messzustand& z_;
    Uhr& uhr_;
    Ansicht& ansicht_;
    Traegersonde& traeger_;
    FreibereichSonde& frei_;
    Signalgeber& signal_;
    ZaehlerSpeicher& speicher_;
};
