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
    // Told of each file written by the engine, so that a failure of that file may be reported
    // anew once it has been written again.
    void SchreibenGelungenMelden(std::function<void(const std::string& pfad)> gelungen);
    // Nebenher: `wecken` is called on the writer thread whenever a save was refused, so that
    // the window's thread can be woken to call SpeicherergebnisseMelden; each tick calls it too.
    void BeiSpeicherergebnis(std::function<void()> wecken) { hintergrund_.BeiErgebnis(std::move(wecken)); }
    // Nebenher: the window wakes the writer after the tick that asked for a save, not inside it
    // (Hintergrundspeicher::AnstossZusagen).
    void SpeicherAnstossZusagen(std::function<void()> spaeter) { hintergrund_.AnstossZusagen(std::move(spaeter)); }
    void SpeicherAnstossen() { hintergrund_.Anstossen(); }
    // What came of the saves finished since the last call: each file written goes to the
    // SchreibenGelungenMelden function, each refused write to the window's FehlerMelden. Run on
    // the thread of the timer, as the engine's own reports are.
    void SpeicherergebnisseMelden();
    // Returns once the engine's saves asked for so far have reached the files, and reports them.
    void SpeichernAbwarten();

    // The start: the full names of the files in `verzeichnis`, mode 1, offline, the counters,
    // the settings and the catalogue loaded, no port address yet, the day classified.
    Startbefund Starten(const std::string& verzeichnis);

    // One tick of the timer.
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

    // The engine's storage calls, passed through; each success is told on. Nebenher, a call
    // only hands the save to the writer: its success is told by SpeicherergebnisseMelden.
    class MeldenderSpeicher : public ZaehlerSpeicher {
    public:
        MeldenderSpeicher(ZaehlerSpeicher& s, Messzustand& z, bool sofort) : s_(s), z_(z), sofort_(sofort) {}
        std::function<void(const std::string&)> gelungen;
        void GesamtLesen() override { s_.GesamtLesen(); }
        void ZaehlerSpeichern() override;
        void PrivatEintragSchreiben() override;
        void AnnullierungSpeichern() override;

    private:
        void Melden(const std::string& pfad) {
            if (sofort_ && gelungen) gelungen(pfad);
        }
        ZaehlerSpeicher& s_;
        Messzustand& z_;
        const bool sofort_;
    };

    Messzustand& z_;
    Uhr& uhr_;
    Weiche ansicht_;
    Dateispeicher speicher_;
    Hintergrundspeicher hintergrund_;
    MeldenderSpeicher meldenderSpeicher_;
    Messwerk messwerk_;
};
