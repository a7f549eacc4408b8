// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Sitzung.h"

#include <algorithm>

#include "core/Dateiort.h"
#include "core/TagEinstufen.h"

// Ties storage, background writer and engine to one shared Messzustand and carries a run from
// loading to the closing saves. Starten fills that state from the files; afterwards the engine
// saves through hintergrund_, and the outcomes come back through SpeicherergebnisseMelden to
// gelungen_ and the view. Beenden waits for those saves before it writes through speicher_
// directly.
Sitzung::Sitzung(Messzustand& z, Uhr& uhr, Traegersonde& traeger, FreibereichSonde& frei, Signalgeber& signal,
                 Hintergrundspeicher::Gangart gangart)
    : z_(z),
      uhr_(uhr),
      speicher_(z, uhr),
      hintergrund_(z, speicher_, gangart),
      messwerk_(z, uhr, ansicht_, traeger, frei, signal, hintergrund_) {}

void Sitzung::AnsichtSetzen(Ansicht& ansicht) { ansicht_.ziel = &ansicht; }

void Sitzung::SpeicherAnbinden(std::function<void(const std::string& pfad)> gelungen,
                               std::function<void(std::function<void()> schritt)> spaeter) {
    gelungen_ = std::move(gelungen);
    // Without spaeter both hooks are cleared, and results wait for the next Takt or
    // SpeichernAbwarten to report them.
    if (!spaeter) {
        hintergrund_.AnstossZusagen({});
        hintergrund_.BeiErgebnis({});
        return;
    }
    // Both hooks and the steps they hand to spaeter capture this, so no such step may run after
    // the Sitzung is gone.
    hintergrund_.AnstossZusagen([this, spaeter] { spaeter([this] { hintergrund_.Anstossen(); }); });
    hintergrund_.BeiErgebnis([this, spaeter] { spaeter([this] { SpeicherergebnisseMelden(); }); });
}

void Sitzung::SpeicherergebnisseMelden() {
    if (!hintergrund_.ErgebnisseDa()) return;
    for (const Hintergrundspeicher::Ergebnis& e : hintergrund_.ErgebnisseAbholen()) {
        // An empty std::function throws when called, hence the check; the files written are told
        // before the refusal of the same result.
        if (gelungen_)
            for (const std::string& pfad : e.geschrieben) gelungen_(pfad);
        if (!e.fehler.empty()) ansicht_.FehlerMelden(e.fehler);
    }
}

void Sitzung::SpeichernAbwarten() {
    hintergrund_.Abwarten();
    SpeicherergebnisseMelden();
}

Sitzung::Startbefund Sitzung::Starten(const std::string& verzeichnis) {
    const Dateinamen namen = DateinamenIn(verzeichnis);
    // The paths come first because the preparation and the reads below take them from z_.
    z_.IniPfad = namen.ini;
    z_.LogPfad = namen.log;

    z_.AnzeigeModus = kModusZeit;
    z_.ImFreienBereich = false;
    z_.IstOnline = false;

    // Left-over temporary files are cleaned once here; a file that cannot be read is told.
    const Dateispeicher::Dateibefund dateien = speicher_.DateienVorbereiten();
    // Weiche drops messages while it has no target, so the view has to be set before this point.
    for (const std::string& meldung : dateien.meldungen) ansicht_.FehlerMelden(meldung);
    speicher_.GesamtLesen();
    speicher_.EinstellungenLesen();
    speicher_.PrivatKatalogLesen();
    // The address of the chosen port is looked up by the window, which knows the machine.
    z_.PortAdresse = 0;

    TagEinstufen(z_, uhr_, ansicht_);

    // A settings file that could not be read holds the user's tariffs and reminder all the
    // same: its defaults ask for nothing.
    Startbefund befund;
    if (!dateien.iniLesbar) return befund;
    befund.abrechnungFaellig = z_.LogbuchMeldung;
    auto leer = [](const auto& tabelle) {
        return std::all_of(tabelle.begin(), tabelle.end(), [](int16_t s) { return s == 0; });
    };
    // One hour other than 0 in any of the three tables is enough to make this false.
    befund.ohneTarife = leer(z_.TarifWerktags) && leer(z_.TarifFeiertag) && leer(z_.TarifSonder);
    return befund;
}

void Sitzung::VerbindungUmschalten() {
    if (!z_.ManuellOnline) return;
    // The label's colour is itself the state of the switch; nothing in z_ changes here. Without a
    // view Weiche answers grey, so the else branch runs and its colouring goes nowhere.
    if (ansicht_.LabelOnlineFarbe() == Farbe::clFuchsia) {
        ansicht_.LabelOnlineFaerben(Farbe::clGray);
        ansicht_.LabelFreiFaerben(Farbe::clGray);
    } else {
        ansicht_.LabelOnlineFaerben(Farbe::clFuchsia);
    }
}

void Sitzung::FreierBereichUmschalten() {
    if (!z_.ManuellFrei) return;
    if (z_.IstOnline) {
        z_.ImFreienBereich = !z_.ImFreienBereich;
        // The flag is inverted first, so the colour shows the new state: false becomes true and
        // the label turns lime.
        ansicht_.LabelFreiFaerben(z_.ImFreienBereich ? Farbe::clLime : Farbe::clGray);
    } else {
        ansicht_.LabelFreiFaerben(Farbe::clGray);
    }
}

std::vector<std::string> Sitzung::Beenden() {
    // Refusals of the engine's pending saves go to FehlerMelden here and are not part of the
    // returned list.
    SpeichernAbwarten();
    std::vector<std::string> fehler;
    for (auto speichern : {&Dateispeicher::ProgrammSpeichern, &Dateispeicher::PrivatKatalogSpeichern}) {
        try {
            (speicher_.*speichern)();
        } catch (const SchreibFehler& f) {
            fehler.emplace_back(f.what());
        }
    }
    return fehler;
}
