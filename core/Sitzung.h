// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Hintergrundspeicher.h"
#include "core/Messwerk.h"
#include "core/Messzustand.h"
#include "core/Schnittstellen.h"
#include "core/Speicher.h"

// One run of the meter, from its start to its end, without the window: the storage, the engine,
// the start (loading, the day, the reminder, the first-run checks), the manual switches and the
// two saves of closing. The main window and the simulator both drive this object, so that the
// simulator checks the program's own steps.
class Sitzung {
public:
    // What the start found that the window has to tell the user.
    struct Startbefund {
        bool abrechnungFaellig = false;  // the reminder to clear the logbook is due
        bool ohneTarife = false;         // all three tariff tables are empty (first run)
    };

    // The engine's saves are written by a thread of their own (Hintergrundspeicher): the
    // program's window lets them run beside the timer (Nebenher); the simulator and the tests
    // wait for each (Abwartend), so that their runs write and report exactly the same each time.
    Sitzung(Messzustand& z, Uhr& uhr, Traegersonde& traeger, FreibereichSonde& frei, Signalgeber& signal,
            Hintergrundspeicher::Gangart gangart = Hintergrundspeicher::Gangart::Abwartend);
    Sitzung(const Sitzung&) = delete;
    Sitzung& operator=(const Sitzung&) = delete;

    // The main window (or its stand-in) that the engine shows on and asks. Set once, before
    // Starten; until then the engine's questions get the answers of a window just created.
    void AnsichtSetzen(Ansicht& ansicht);
    // A window that goes away before the run ends lets go of the engine.
    void AnsichtLoesen(const Ansicht& ansicht) {
        if (ansicht_.ziel == &ansicht) ansicht_.ziel = nullptr;
    }
    // How the window takes part in the engine's saves (empty functions let go of it).
    // `gelungen` is told each file a save wrote, so that a failure of that file may be reported
    // anew once it has been written again; a refused save goes to the window's FehlerMelden.
    // `spaeter` runs a step on the window's thread once the present one is done: Nebenher, the
    // writer is woken by it after the tick that asked for a save, not inside it, and a refused
    // save is reported by it at once instead of at the next tick.
    void SpeicherAnbinden(std::function<void(const std::string& pfad)> gelungen,
                          std::function<void(std::function<void()> schritt)> spaeter);
    // Returns once the engine's saves asked for so far have reached the files, and reports them.
    void SpeichernAbwarten();

    // The start: the full names of the files in `verzeichnis`, mode 1, offline, the counters,
    // the settings and the catalogue loaded, no port address yet, the day classified.
    Startbefund Starten(const std::string& verzeichnis);

    // One tick of the timer; it first reports the saves finished since the last one.
    void Takt() {
        SpeicherergebnisseMelden();
        messwerk_.SekundenTimerTimer();
    }
    // How long after the last tick the following ones would find nothing to do (Taktruhe).
    int64_t TaktruheMs() { return messwerk_.TaktruheMs(); }

    // The user's switch "aktive Verbindung" (only with ManuellOnline): the label "Online"
    // turned fuchsia starts a connection at the next tick, grey (with "Frei") ends it.
    void VerbindungUmschalten();
    // The user's switch "freier Bereich" (only with ManuellFrei): inverts the free area while
    // online; offline it only greys the label.
    void FreierBereichUmschalten();
    // The click on "Logbuch:": the next private logbook in use, or none after the last.
    void NaechstesPrivatLogbuch() { messwerk_.NaechstesPrivatLogbuch(); }

    // The end: the engine's last saves, then the program options and the catalogue, each saved
    // on its own, so that a refused TARIMET.INI does not cost the catalogue. A running connection is not ended.
    // Returns the texts of the refused writes, in that order.
    std::vector<std::string> Beenden();

    Dateispeicher& speicher() { return speicher_; }
    Messwerk& messwerk() { return messwerk_; }
    Uhr& uhr() { return uhr_; }

private:
    // The engine's window: the one set with AnsichtSetzen.
    class Weiche : public Ansicht {
    public:
        Ansicht* ziel = nullptr;
        bool IstImVordergrund() const override { return !ziel || ziel->IstImVordergrund(); }
        bool IstMinimiert() const override { return ziel && ziel->IstMinimiert(); }
        bool AnderesFensterOffen() const override { return ziel && ziel->AnderesFensterOffen(); }
        void InDenVordergrund() override {
            if (ziel) ziel->InDenVordergrund();
        }
        Farbe LabelOnlineFarbe() const override { return ziel ? ziel->LabelOnlineFarbe() : Farbe::clGray; }
        void LabelOnlineFaerben(Farbe f) override {
            if (ziel) ziel->LabelOnlineFaerben(f);
        }
        void LabelFreiFaerben(Farbe f) override {
            if (ziel) ziel->LabelFreiFaerben(f);
        }
        void TagFaerben(int wochentag, Farbe f) override {
            if (ziel) ziel->TagFaerben(wochentag, f);
        }
        bool WahlSignal() const override { return ziel && ziel->WahlSignal(); }
        bool WahlSondertarif() const override { return ziel && ziel->WahlSondertarif(); }
        void AnzeigeAktualisieren() override {
            if (ziel) ziel->AnzeigeAktualisieren();
        }
        void FehlerMelden(const std::string& text) override {
            if (ziel) ziel->FehlerMelden(text);
        }
    };

    // What came of the saves finished since the last call, in their order: each file written
    // goes to `gelungen_`, each refused write to the window's FehlerMelden. On the window's
    // thread, as the engine's own reports are. (Abwartend, a refused save is thrown to the
    // engine inside its step and reported by it; only the written ones wait here.)
    void SpeicherergebnisseMelden();

    Messzustand& z_;
    Uhr& uhr_;
    Weiche ansicht_;
    Dateispeicher speicher_;
    Hintergrundspeicher hintergrund_;  // the engine's storage: every save goes through it
    std::function<void(const std::string&)> gelungen_;
    Messwerk messwerk_;
};
