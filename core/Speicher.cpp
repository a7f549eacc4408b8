// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Speicher.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/Dateiort.h"
#include "core/Einstellungen.h"
#include "core/Formate.h"
#include "core/LogbuchArchiv.h"
#include "core/Logbuchzeilen.h"
#include "core/Profil.h"
#include "core/Zeichensatz.h"

std::string LogbuchVollText() {
    return "Das Logbuch ist voll: es hat " + std::to_string(kLogbuchGrenze) +
           " Einträge. Die Verbindungen werden weiter gezählt, aber nicht mehr eingetragen. Bitte löschen "
           "Sie das Logbuch unter \"monatl. Gesamtwerte\".";
}

std::string PrivatLogbuchVollText(const std::string& name) {
    return "Das private Logbuch \"" + name + "\" ist voll: es hat " + std::to_string(kLogbuchGrenze) +
           " Einträge. Die Verbindungen werden weiter gezählt, aber nicht mehr darin eingetragen. Bitte leeren "
           "Sie es unter \"private Logbücher\".";
}

namespace {

constexpr const char* kProgramm = "PROGRAMM";
constexpr const char* kAllgemein = "ALLGEMEIN";
constexpr const char* kFeiertage = "FEIERTAGE";
constexpr const char* kAktuell = "AKTUELL";
constexpr const char* kGesamt = "GESAMT";
constexpr const char* kLogbuch = "LOGBUCH";
constexpr const char* kTarifAbschnitte[3] = {"TARIF_WERKTAGS", "TARIF_FEIERTAG", "TARIF_SONDER"};

std::string Nummer(int n) { return ZahlText(n, 4); }
std::vector<std::string> Nummern(int anzahl) {  // the keys of entries 1..anzahl
    std::vector<std::string> schluessel;
    for (int i = 1; i <= anzahl; ++i) schluessel.push_back(Nummer(i));
    return schluessel;
}
std::string Privatabschnitt(int n) { return "LOGBUCH_" + std::to_string(n); }
std::string Beschreibung(int n) { return "Beschreibung_" + std::to_string(n); }
std::string Eintraege(int n) { return "Eintraege_" + std::to_string(n); }

int16_t Kurz(int32_t zahl) { return static_cast<int16_t>(zahl); }  // the low 16 bits

std::array<int16_t, 24>& Tarif(Messzustand& z, int k) {
    return k == 0 ? z.TarifWerktags : (k == 1 ? z.TarifFeiertag : z.TarifSonder);
}

// The writes of each operation, from a given state, so that an operation can write the new
// values first and take them into memory only once the file is replaced.

void ZaehlerSchreiben(Profil& p, const char* abschnitt, const TZaehler& z) {
    p.ZahlSchreiben(abschnitt, "Zeit", z.Zeit);
    p.ZahlSchreiben(abschnitt, "Einheiten", z.Einheiten);
    p.ZahlSchreiben(abschnitt, "Onlinezeit", z.Onlinezeit);
    p.ZahlSchreiben(abschnitt, "Telefonkosten", z.Telefonkosten);
    p.ZahlSchreiben(abschnitt, "Onlinekosten", z.Onlinekosten);
    p.ZahlSchreiben(abschnitt, "Gesamtkosten", z.Gesamtkosten);
}

// The counters, and the number of the connection's entry together with the entry itself, so
// that after a crash the next connection takes the next number. The entry is written only while
// LogbuchIndex numbers the connection of Startzeit: not before a connection has begun in this
// run (LogbuchIndex then names an earlier run's entry), nor after it was annulled.
void ZaehlerSpeichernIn(Profil& p, const Messzustand& z, TDateTime annulliertStart) {
    ZaehlerSchreiben(p, kAktuell, z.Aktuell);
    ZaehlerSchreiben(p, kGesamt, z.Gesamt);
    AbschnittSchreiben(p, z, kAbschnittGesamt);
    if (z.Startzeit != 0 && z.Startzeit != annulliertStart && !z.LogbuchVoll && z.LogbuchIndex >= 0)
        p.TextSchreiben(kLogbuch, Nummer(z.LogbuchIndex), AllgemeineZeileBauen(z.Startzeit, z.Endzeit, z.Aktuell, z.trenner));
    EinstellungSchreiben(p, z, &Messzustand::LogbuchIndex);
}

void ProgrammSpeichernIn(Profil& p, const Messzustand& z) { AbschnittSchreiben(p, z, kAbschnittProgramm); }

void KatalogSpeichernIn(Profil& p, const Messzustand& z) {
    p.ZahlSchreiben(kAllgemein, "Anzahl", z.PrivatAnzahl);
    p.ZahlSchreiben(kAllgemein, "Index", z.PrivatIndex);
    for (int n = 1; n <= kPrivatLogbuecher; ++n) {
        p.TextSchreiben(kAllgemein, Beschreibung(n), z.PrivatBeschreibung[static_cast<size_t>(n)]);
        p.ZahlSchreiben(kAllgemein, Eintraege(n), z.PrivatEintraege[static_cast<size_t>(n)]);
    }
}

bool Aktiv(int16_t index) { return IstPrivatLogbuch(index); }

// The highest entry number 1..kLogbuchGrenze that a logbook section holds, 0 for none.
int HoechsterEintrag(const Profil& p, const std::string& abschnitt) {
    int hoechster = 0;
    for (const std::string& name : p.SchluesselLesen(abschnitt)) {
        if (name.empty() || name.size() > 6) continue;
        int nummer = 0;
        for (char c : name) nummer = (c >= '0' && c <= '9' && nummer >= 0) ? nummer * 10 + (c - '0') : -1;
        if (nummer >= 1 && nummer <= kLogbuchGrenze && nummer > hoechster) hoechster = nummer;
    }
    return hoechster;
}

// Whether a line beyond a logbook's count is the trace of an annulled connection, which the
// next connection is to take over: the general entry was written once more with its end time
// and zero counters; the private entry keeps its first units but lasted under 2 seconds.
bool NurNullen(const std::string& feld) {
    bool ziffer = false;
    for (char c : feld) {
        if (c >= '1' && c <= '9') return false;
        if (c == '0') ziffer = true;
    }
    return ziffer;
}

bool VolleZeile(const std::string& zeile) { return std::count(zeile.begin(), zeile.end(), '|') >= 7; }

bool AllgemeinAnnulliert(const std::string& zeile) {
    if (!VolleZeile(zeile)) return false;
    const AllgemeineZeile z = AllgemeineZeileLesen(zeile);
    if (z.Start.empty() || z.Ende.empty() || z.Ende == kAbbruchMarke) return false;
    for (const std::string* feld : {&z.Dauer, &z.Einheiten, &z.Telefonkosten, &z.Onlinezeit, &z.Onlinekosten, &z.Gesamtkosten})
        if (!NurNullen(*feld)) return false;
    return true;
}

bool PrivatAnnulliert(const std::string& zeile) {
    if (!VolleZeile(zeile)) return false;
    const PrivateZeile z = PrivateZeileLesen(zeile);
    return !z.Start.empty() && !z.Ende.empty() && z.Zeit < 2;
}

// A logbook's entry count as the next connection is to continue it. A count that cannot be
// right (missing while entries exist, not a number, negative, beyond the 16-bit limit) or that
// is lower than the entries stored (a crash before the count was saved, a hand edit) would let
// new entries overwrite stored ones: the numbering then goes on after the highest entry
// present - unless that entry is what an annulment left beyond the count, which stays outside
// the logbook so that the next connection still takes its number.
int16_t Eintragszahl(const Profil& p, const char* abschnitt, const std::string& schluessel,
                     const std::string& logbuch, bool (*annulliert)(const std::string&)) {
    int32_t zahl;
    if (!ZahlAusText(p.TextLesen(abschnitt, schluessel, ""), zahl) || zahl < 0 || zahl > kLogbuchGrenze) zahl = 0;
    int hoechster = HoechsterEintrag(p, logbuch);
    if (hoechster > zahl && annulliert(p.TextLesen(logbuch, Nummer(hoechster), ""))) --hoechster;
    return static_cast<int16_t>(std::max<int32_t>(zahl, hoechster));
}

// Refuses a name that would read back from the catalogue (blanks and quotes around it drop
// away) as the mark of a free place.
void NamePruefen(const std::string& name) {
    Profil probe = Profil::AusText({});
    probe.TextSchreiben("A", "B", name);
    if (probe.TextLesen("A", "B", "") == kFreierPlatz)
        throw std::invalid_argument("Der Name \"???\" steht für einen freien Platz und kann kein Logbuch bezeichnen.");
}

}  // namespace

Dateispeicher::Dateispeicher(Messzustand& z, Uhr& uhr) : uhr_(uhr), pforte_(z) {}

void Dateispeicher::SchreiberAnmelden(std::function<void()> abwarten) { pforte_.abwarten = std::move(abwarten); }

Dateispeicher::Bestand& Dateispeicher::Pforte::Eintreten() const {
    if (abwarten) abwarten();
    return bestand_;
}

template <typename F>
void Dateispeicher::Bestand::Aendern(const std::string& pfad, F&& aendern) {
    Profil p = Profil::Laden(pfad);
    aendern(p);
    p.Speichern();
}

Dateispeicher::Dateibefund Dateispeicher::DateienVorbereiten() {
    const Messzustand& z = pforte_.Eintreten().z;
    Dateibefund befund;
    VerwaisteArchiveEntfernen(z);
    // A folder of the files that could not be made: its own reason, not the saves' "not found".
    if (const auto fehlt = OrdnerFehlt(z.IniPfad.substr(0, z.IniPfad.rfind('/') + 1))) befund.meldungen.push_back(*fehlt);
    for (const std::string* pfad : {&z.IniPfad, &z.LogPfad}) {
        VerwaisteEntfernen(*pfad);
        bool& lesbar = pfad == &z.IniPfad ? befund.iniLesbar : befund.logLesbar;
        if (auto art = KeineGewoehnlicheDatei(*pfad)) {
            befund.meldungen.push_back(*art + " Sie wird weder gelesen noch beschrieben.");
            lesbar = false;
        } else if (const Profil p = Profil::Laden(*pfad); !p.Lesbar()) {
            befund.meldungen.push_back(p.Lesefehler() + " Sie wird nicht überschrieben.");
            lesbar = false;
        }
    }
    return befund;
}

// ---------------------------------------------------------------------------------------------
// TARIMET.INI

void Dateispeicher::GesamtLesen() {
    Messzustand& z = pforte_.Eintreten().z;
    const Profil p = Profil::Laden(z.IniPfad);
    // A file that is there but cannot be read holds the period totals all the same: zeroing
    // them here would let the period count on from 0 while the file keeps the real ones.
    if (!p.Lesbar()) return;
    TZaehler& g = z.Gesamt;
    g.Zeit = p.ZahlLesen(kGesamt, "Zeit", 0);
    g.Einheiten = p.ZahlLesen(kGesamt, "Einheiten", 0);
    g.Onlinezeit = p.ZahlLesen(kGesamt, "Onlinezeit", 0);
    g.Telefonkosten = p.ZahlLesen(kGesamt, "Telefonkosten", 0);
    g.Onlinekosten = p.ZahlLesen(kGesamt, "Onlinekosten", 0);
    g.Gesamtkosten = p.ZahlLesen(kGesamt, "Gesamtkosten", 0);
    AbschnittLesen(p, z, kAbschnittGesamt);
}

void Dateispeicher::EinstellungenLesen() {
    Messzustand& z = pforte_.Eintreten().z;
    const Profil p = Profil::Laden(z.IniPfad);
    AbschnittLesen(p, z, kAbschnittProgramm);
    AbschnittLesen(p, z, kAbschnittAllgemein);
    // The entry count of the general logbook is read as a count of entries, not as a number.
    z.LogbuchIndex = Eintragszahl(p, kProgramm, "LogbuchIndex", kLogbuch, AllgemeinAnnulliert);

    for (int i = 1; i <= kAnzahlFeiertage; ++i) z.Feiertage[static_cast<size_t>(i)] = p.TextLesen(kFeiertage, ZahlText(i, 2), "");
    for (int k = 0; k < 3; ++k)
        for (int h = 0; h < 24; ++h)
            Tarif(z, k)[static_cast<size_t>(h)] = Kurz(p.ZahlLesen(kTarifAbschnitte[k], ZahlText(h, 2), 0));
}

void Dateispeicher::ProgrammSpeichern() {
    Bestand& b = pforte_.Eintreten();
    b.Aendern(b.z.IniPfad, [&](Profil& p) { ProgrammSpeichernIn(p, b.z); });
}

void Dateispeicher::TarifeSpeichern() {
    Bestand& b = pforte_.Eintreten();
    Messzustand& z = b.z;
    b.Aendern(z.IniPfad, [&](Profil& p) {
        AbschnittSchreiben(p, z, kAbschnittAllgemein);
        for (int i = 1; i <= kAnzahlFeiertage; ++i) p.TextSchreiben(kFeiertage, ZahlText(i, 2), z.Feiertage[static_cast<size_t>(i)]);
        for (int h = 0; h < 24; ++h)
            for (int k = 0; k < 3; ++k) p.ZahlSchreiben(kTarifAbschnitte[k], ZahlText(h, 2), Tarif(z, k)[static_cast<size_t>(h)]);
    });
}

void Dateispeicher::ZaehlerSpeichern() { ZaehlerSpeichernAus(pforte_.Eintreten().z); }

void Dateispeicher::ZaehlerSpeichernAus(const Messzustand& stand) {
    Bestand& b = pforte_.Schreibend();
    b.vorrat.AendernUndSpeichern(stand.IniPfad, [&](Profil& p) { ZaehlerSpeichernIn(p, stand, b.annulliertStart); });
}

void Dateispeicher::AnnullierungSpeichern() { AnnullierungSpeichernAus(pforte_.Eintreten().z); }

void Dateispeicher::AnnullierungSpeichernAus(const Messzustand& stand) {
    Bestand& b = pforte_.Schreibend();
    b.annulliertStart = stand.Startzeit;  // also when the save below fails: the number went back in memory
    b.Aendern(stand.IniPfad, [&](Profil& ini) { EinstellungSchreiben(ini, stand, &Messzustand::LogbuchIndex); });

    // The engine lowers the count of every private logbook that the annulled connection
    // appended to (the active one, and one left by a switch during the connection).
    Profil log = Profil::Laden(stand.LogPfad);
    bool geaendert = false;
    for (int n = 1; n <= kPrivatLogbuecher; ++n) {
        const int16_t anzahl = stand.PrivatEintraege[static_cast<size_t>(n)];
        if (n == stand.PrivatIndex || Kurz(log.ZahlLesen(kAllgemein, Eintraege(n), 0)) != anzahl) {
            log.ZahlSchreiben(kAllgemein, Eintraege(n), anzahl);
            geaendert = true;
        }
    }
    if (geaendert) log.Speichern();
}

void Dateispeicher::LogbuchLoeschen() {
    Bestand& b = pforte_.Eintreten();
    const TDateTime jetzt = uhr_.Jetzt().lokal;
    // Nothing cleared is gone: a logbook that cannot be archived is not cleared.
    const std::string archiv = LogbuchArchivieren(b.z, LogbuchEintraegeLesen(b.z.LogbuchIndex), jetzt);
    try {
        LogbuchLeeren(b, jetzt);
        ++loeschungen_;
    } catch (const SchreibFehler&) {
        // Still in the logbook, so not archived: a second try would archive it twice.
        ArchivZuruecknehmen(archiv);
        throw;
    }
}

void Dateispeicher::LogbuchLeeren(Bestand& b, TDateTime jetzt) {
    Messzustand& z = b.z;
    const Datum heute = DekodiereDatum(jetzt);
    Messzustand neu = z;
    TZaehler& g = neu.Gesamt;
    g.Zeit = g.Einheiten = g.Onlinezeit = g.Telefonkosten = 0;
    g.Onlinekosten = g.Gesamtkosten = z.OnlineGrundkosten;
    neu.LogbuchIndex = 0;
    neu.LogbuchVoll = false;  // a running connection goes on under number 0, as any other
    neu.LogbuchMonat = static_cast<int16_t>(heute.monat);
    neu.LogbuchMeldung = false;

    b.Aendern(z.IniPfad, [&](Profil& p) {
        p.AbschnittLoeschen(kLogbuch);
        ZaehlerSpeichernIn(p, neu, b.annulliertStart);
        ProgrammSpeichernIn(p, neu);
    });

    z.Gesamt = neu.Gesamt;
    z.LogbuchIndex = neu.LogbuchIndex;
    z.LogbuchVoll = neu.LogbuchVoll;
    z.LogbuchMonat = neu.LogbuchMonat;
    z.LogbuchMeldung = neu.LogbuchMeldung;
}

std::string Dateispeicher::LogbuchEintragLesen(int nummer) const {
    return Profil::Laden(pforte_.Eintreten().z.IniPfad).TextLesen(kLogbuch, Nummer(nummer), "");
}

std::vector<std::string> Dateispeicher::LogbuchEintraegeLesen(int anzahl) const {
    const Messzustand& z = pforte_.Eintreten().z;
    return Profil::Laden(z.IniPfad).TexteLesen(kLogbuch, Nummern(anzahl), "");
}

// ---------------------------------------------------------------------------------------------
// TARIMET.LOG

void Dateispeicher::PrivatKatalogLesen() {
    Messzustand& z = pforte_.Eintreten().z;
    const Profil p = Profil::Laden(z.LogPfad);
    z.PrivatAnzahl = Kurz(p.ZahlLesen(kAllgemein, "Anzahl", 0));
    z.PrivatIndex = Kurz(p.ZahlLesen(kAllgemein, "Index", 0));
    for (int n = 1; n <= kPrivatLogbuecher; ++n) {
        z.PrivatBeschreibung[static_cast<size_t>(n)] = p.TextLesen(kAllgemein, Beschreibung(n), kFreierPlatz);
        z.PrivatEintraege[static_cast<size_t>(n)] = Eintragszahl(p, kAllgemein, Eintraege(n), Privatabschnitt(n), PrivatAnnulliert);
    }
}

void Dateispeicher::PrivatKatalogSpeichern() {
    Bestand& b = pforte_.Eintreten();
    KatalogErsetzen(b, b.z);
}

// The entry and the count that numbers it reach the file together, so that after a crash the
// next entry is appended behind it instead of overwriting it.
void Dateispeicher::PrivatEintragSchreiben() {
    Messzustand& z = pforte_.Eintreten().z;
    const int16_t anzahl = PrivatEintragNummer(z);
    if (anzahl == 0) return;
    PrivatEintragSchreibenAus(z);
    z.PrivatEintraege[static_cast<size_t>(z.PrivatIndex)] = anzahl;
    z.PrivatEintrag.Neu = false;
}

int16_t PrivatEintragNummer(const Messzustand& z) {
    const int16_t index = z.PrivatIndex;
    if (!Aktiv(index)) return 0;
    const int alt = z.PrivatEintraege[static_cast<size_t>(index)];
    if (z.PrivatEintrag.Neu && alt >= kLogbuchGrenze) return 0;  // full: no entry under a key beyond it
    return static_cast<int16_t>(alt + (z.PrivatEintrag.Neu ? 1 : 0));
}

void Dateispeicher::PrivatEintragSchreibenAus(const Messzustand& stand) {
    const int16_t anzahl = PrivatEintragNummer(stand);
    if (anzahl == 0) return;
    const int16_t index = stand.PrivatIndex;
    pforte_.Schreibend().vorrat.AendernUndSpeichern(stand.LogPfad, [&](Profil& p) {
        p.TextSchreiben(Privatabschnitt(index), Nummer(anzahl), PrivateZeileBauen(stand.PrivatEintrag, stand.trenner));
        p.ZahlSchreiben(kAllgemein, Eintraege(index), anzahl);
    });
}

void Dateispeicher::PrivatBemerkungenSpeichern(const std::vector<std::string>& bemerkungen) {
    Bestand& b = pforte_.Eintreten();
    const int16_t index = b.z.PrivatIndex;
    if (!Aktiv(index)) return;
    const int anzahl = b.z.PrivatEintraege[static_cast<size_t>(index)];
    const std::string abschnitt = Privatabschnitt(index);
    const std::vector<std::string> schluessel = Nummern(anzahl);
    b.Aendern(b.z.LogPfad, [&](Profil& p) {
        // The fixed part comes fresh from the file: the engine may have written it meanwhile.
        const std::vector<std::string> zeilen = p.TexteLesen(abschnitt, schluessel, "");
        for (size_t k = 0; k < schluessel.size(); ++k) {
            const std::string bemerkung = k < bemerkungen.size() ? bemerkungen[k] : std::string();
            p.TextSchreiben(abschnitt, schluessel[k], Utf8Anfang(PrivaterFesterTeil(zeilen[k]) + "|" + bemerkung, 255));
        }
    });
}

void Dateispeicher::KatalogErsetzen(Bestand& b, const Messzustand& neu, int16_t geloescht) {
    b.Aendern(b.z.LogPfad, [&](Profil& p) {
        KatalogSpeichernIn(p, neu);
        if (geloescht) p.AbschnittLoeschen(Privatabschnitt(geloescht));
    });
    Messzustand& z = b.z;
    z.PrivatAnzahl = neu.PrivatAnzahl;
    z.PrivatIndex = neu.PrivatIndex;
    z.PrivatBeschreibung = neu.PrivatBeschreibung;
    z.PrivatEintraege = neu.PrivatEintraege;
}

void Dateispeicher::PrivatLogbuchAnlegen(const std::string& name) {
    Bestand& b = pforte_.Eintreten();
    NamePruefen(name);
    int platz = 0;
    for (int n = 1; n <= kPrivatLogbuecher && !platz; ++n)
        if (b.z.PrivatBeschreibung[static_cast<size_t>(n)] == kFreierPlatz) platz = n;
    if (!platz) throw std::runtime_error("Alle fünf Plätze für private Logbücher sind belegt.");

    Messzustand neu = b.z;
    ++neu.PrivatAnzahl;
    neu.PrivatIndex = static_cast<int16_t>(platz);
    neu.PrivatBeschreibung[static_cast<size_t>(platz)] = name;
    neu.PrivatEintraege[static_cast<size_t>(platz)] = 0;
    KatalogErsetzen(b, neu);
}

void Dateispeicher::PrivatLogbuchUmbenennen(const std::string& name) {
    Bestand& b = pforte_.Eintreten();
    if (!Aktiv(b.z.PrivatIndex)) return;
    NamePruefen(name);
    Messzustand neu = b.z;
    neu.PrivatBeschreibung[static_cast<size_t>(b.z.PrivatIndex)] = name;
    KatalogErsetzen(b, neu);
}

void Dateispeicher::PrivatLogbuchLoeschen() {
    Bestand& b = pforte_.Eintreten();
    const int16_t index = b.z.PrivatIndex;
    if (!Aktiv(index)) return;
    Messzustand neu = b.z;
    // A place that is free already (a catalogue edited by hand) holds no share of the count.
    if (neu.PrivatBeschreibung[static_cast<size_t>(index)] != kFreierPlatz) --neu.PrivatAnzahl;
    neu.PrivatBeschreibung[static_cast<size_t>(index)] = kFreierPlatz;
    neu.PrivatEintraege[static_cast<size_t>(index)] = 0;
    neu.PrivatIndex = 0;
    for (int n = 1; n <= kPrivatLogbuecher && !neu.PrivatIndex; ++n)
        if (neu.PrivatBeschreibung[static_cast<size_t>(n)] != kFreierPlatz) neu.PrivatIndex = static_cast<int16_t>(n);
    // The newly active logbook goes into the file with the rest, so that a crash cannot leave
    // the free place active.
    KatalogErsetzen(b, neu, index);
}

void Dateispeicher::PrivatLogbuchLeeren() {
    Bestand& b = pforte_.Eintreten();
    const int16_t index = b.z.PrivatIndex;
    if (!Aktiv(index)) return;
    b.Aendern(b.z.LogPfad, [&](Profil& p) {
        p.ZahlSchreiben(kAllgemein, Eintraege(index), 0);
        p.AbschnittLoeschen(Privatabschnitt(index));
    });
    b.z.PrivatEintraege[static_cast<size_t>(index)] = 0;
}

std::string Dateispeicher::PrivatEintragLesen(int logbuch, int nummer) const {
    return Profil::Laden(pforte_.Eintreten().z.LogPfad).TextLesen(Privatabschnitt(logbuch), Nummer(nummer), "");
}

std::vector<std::string> Dateispeicher::PrivatEintraegeLesen(int logbuch, int anzahl) const {
    const Messzustand& z = pforte_.Eintreten().z;
    return Profil::Laden(z.LogPfad).TexteLesen(Privatabschnitt(logbuch), Nummern(anzahl), "");
}
