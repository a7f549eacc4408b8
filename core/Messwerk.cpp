// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Messwerk.h"

#include <limits>
#include <tuple>

#include "core/Einstellungen.h"
#include "core/Taktruhe.h"


namespace {

constexpr uint8_t kTraegerMaske = 0x80;
constexpr int32_t kAnnullierGrenze = 2;    // shorter connections are annulled

// Milliseconds as whole seconds, rounded to the nearest, halves to the even neighbour.
int32_t GerundeteSekunden(int64_t ms) {
    int64_t s = ms / 1000, rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --s;
    }
    if (rest > 500 || (rest == 500 && (s & 1) != 0)) ++s;
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(s);
}

void KostenSumme(TZaehler& z) { z.Gesamtkosten = Zaehlwert::Begrenzt(int64_t{z.Telefonkosten} + z.Onlinekosten); }

// The two counters that a unit of each kind raises, in the counter records and in what the
// connection charged (which name them alike).
struct Telefoneinheit {
    template <class Zaehler>
    static auto Felder(Zaehler& z) { return std::tie(z.Einheiten, z.Telefonkosten); }
};
struct Onlineeinheit {
    template <class Zaehler>
    static auto Felder(Zaehler& z) { return std::tie(z.Onlinezeit, z.Onlinekosten); }
};

template <class Art, class Zaehler>
void Hinzu(Zaehler& z, int32_t menge, int32_t preis) {
    auto [wieviel, kosten] = Art::Felder(z);
    wieviel += menge;
    kosten += preis;
}

}  // namespace

Messwerk::Messwerk(Messzustand& z, Uhr& uhr, Ansicht& ansicht, Traegersonde& traeger, FreibereichSonde& frei,
                   Signalgeber& signal, ZaehlerSpeicher& speicher)
    : z_(z), uhr_(uhr), ansicht_(ansicht), traeger_(traeger), frei_(frei), signal_(signal), speicher_(speicher) {}

// A refused write must not stop the meter: the window is told and the values in memory go on.
void Messwerk::ZaehlerSpeichern() {
    try {
        speicher_.ZaehlerSpeichern();
    } catch (const SchreibFehler& f) {
        ansicht_.FehlerMelden(f.what());
    }
}

void Messwerk::PrivatEintragSchreiben() {
    const bool neu = z_.PrivatEintrag.Neu;
    const int16_t index = z_.PrivatIndex;
    if (neu && IstPrivatLogbuch(index) && z_.PrivatEintraege[index] >= kLogbuchGrenze) {
        ansicht_.FehlerMelden(PrivatLogbuchVollText(z_.PrivatBeschreibung[index]));
        return;
    }
    try {
        speicher_.PrivatEintragSchreiben();
    } catch (const SchreibFehler& f) {
        ansicht_.FehlerMelden(f.what());
        return;
    }
    // Remember appended entries by logbook, so that an annulment removes exactly those.
    if (neu && !z_.PrivatEintrag.Neu && IstPrivatLogbuch(index)) ++privatAngehaengt_[index];
}

void Messwerk::AnzeigeAktualisieren() { ansicht_.AnzeigeAktualisieren(); }

void Messwerk::PrivatZeitSetzen(const Zeitpunkt& jetzt) {
    z_.PrivatEintrag.Endzeit = jetzt.lokal;
    z_.PrivatEintrag.Zaehler.Zeit = GerundeteSekunden(jetzt.monotonMs - z_.PrivatEintrag.StartMonotonMs);
}

void Messwerk::SekundenTimerTimer() {
    if (!ansicht_.IstImVordergrund() && !ansicht_.IstMinimiert() && !ansicht_.AnderesFensterOffen())
        ansicht_.InDenVordergrund();

    const bool online = z_.ManuellOnline ? ansicht_.LabelOnlineFarbe() == Farbe::clFuchsia
                                         : (traeger_.ModemStatusLesen() & kTraegerMaske) == kTraegerMaske;
    if (online) {
        // One reading for the whole tick: the day, the start and the elapsed time all agree.
        const Zeitpunkt jetzt = uhr_.Jetzt();
        ablesung_ = jetzt;
        ansicht_.LabelOnlineFaerben(Farbe::clFuchsia);
        tag_.Einstufen(z_, jetzt.lokal, ansicht_);
        if (!z_.IstOnline) Verbinden(jetzt);
        Takt(jetzt);
    } else {
        ablesung_.reset();
        if (z_.IstOnline) Trennen(*(ablesung_ = uhr_.Jetzt()));
        if (IstDatumOderUhrzeit(z_.AnzeigeModus)) AnzeigeAktualisieren();
    }
}

int64_t Messwerk::TaktruheMs() {
    Ruhelage l;
    l.leitungGemeldet = z_.ManuellOnline || !traeger_.AendertSichUnangekuendigt();
    l.freibereichGemeldet = !frei_.AendertSichUnangekuendigt();
    l.vordergrundErledigt = ansicht_.IstImVordergrund() || ansicht_.IstMinimiert() || ansicht_.AnderesFensterOffen();
    l.signalGewuenscht = ansicht_.WahlSignal();
    // An offline tick reads no clock; the clock view needs one to know its next second.
    if (ablesung_) l.jetzt = *ablesung_;
    else if (z_.IstOnline || IstDatumOderUhrzeit(z_.AnzeigeModus)) l.jetzt = uhr_.Jetzt();
    return Taktruhe(z_, l);
}

int32_t Messwerk::OnlineEinheitBerechnen(int32_t dauer) {
    if (Zaehlwert::Begrenzt(int64_t{z_.Gesamt.Onlinezeit} + dauer) <= z_.OnlineFreidauer) return 0;
    if (z_.ZusatzFreidauer > 0) {
        const int32_t vorher = z_.ZusatzFreidauer;
        z_.ZusatzFreidauer -= dauer;
        if (z_.ZusatzFreidauer < 0) z_.ZusatzFreidauer = 0;
        belastung_.ZusatzFreidauer += vorher - z_.ZusatzFreidauer;
        return 0;
    }
    return z_.OnlineKosten;
}

template <class Art>
void Messwerk::Anrechnen(int32_t menge, int32_t preis) {
    Hinzu<Art>(z_.Aktuell, menge, preis);
    Hinzu<Art>(z_.Gesamt, menge, preis);
    Hinzu<Art>(belastung_, menge, preis);
}

// Out of the tick's own code: a unit begins on one tick in thirty at the most, and the plain
// tick stays as short as it is.
template <class Art>
[[gnu::noinline]] void Messwerk::NeueEinheit(const Zeitpunkt& jetzt, int32_t menge, int32_t preis) {
    Anrechnen<Art>(menge, preis);
    KostenSumme(z_.Aktuell);
    KostenSumme(z_.Gesamt);
    ZaehlerSpeichern();
    if (z_.PrivatIndex > 0) {
        PrivatZeitSetzen(jetzt);
        Hinzu<Art>(z_.PrivatEintrag.Zaehler, menge, preis);  // the same as this unit cost the connection
        KostenSumme(z_.PrivatEintrag.Zaehler);
        PrivatEintragSchreiben();
    }
}

void Messwerk::Verbinden(const Zeitpunkt& jetzt) {
    try {
        speicher_.GesamtLesen();
    } catch (const SchreibFehler& f) {
        ansicht_.FehlerMelden(f.what());
    }
    belastung_ = {};
    privatAngehaengt_ = {};

    // The first telephone unit and the first online unit are charged at once. A length outside
    // what its setting may hold (a negative one, from a damaged file) begins no unit and never
    // lowers the totals.
    const bool telefon = z_.EinheitDauer >= kTarifzelle.kleinste;
    const bool online = Bereich(&Einstellungswerte::OnlineDauer).Enthaelt(z_.OnlineDauer);
    TZaehler& a = z_.Aktuell;
    a = TZaehler{};
    a.EinheitRest = z_.EinheitDauer;
    if (telefon) Anrechnen<Telefoneinheit>(1, z_.EinheitenKosten);
    if (online) {
        a.OnlineRest = z_.OnlineDauer;
        Anrechnen<Onlineeinheit>(z_.OnlineDauer, OnlineEinheitBerechnen(z_.OnlineDauer));
    }
    KostenSumme(a);
    KostenSumme(z_.Gesamt);

    // A full logbook takes no further entry; the connection is metered all the same.
    z_.LogbuchVoll = z_.LogbuchIndex >= kLogbuchGrenze;
    if (z_.LogbuchVoll) ansicht_.FehlerMelden(LogbuchVollText());
    else ++z_.LogbuchIndex;
    z_.Startzeit = jetzt.lokal;
    z_.StartMonotonMs = jetzt.monotonMs;
    z_.Endzeit = 0;
    z_.SignalGegeben = false;
    z_.ImFreienBereich = false;
    z_.IstOnline = true;
    ZaehlerSpeichern();

    if (z_.PrivatIndex > 0) {
        z_.PrivatEintrag.Neu = true;
        z_.PrivatEintrag.Startzeit = jetzt.lokal;
        z_.PrivatEintrag.Endzeit = jetzt.lokal;
        z_.PrivatEintrag.StartMonotonMs = jetzt.monotonMs;
        z_.PrivatEintrag.Zaehler = a;
        PrivatEintragSchreiben();
    }
    AnzeigeAktualisieren();
}

void Messwerk::Takt(const Zeitpunkt& jetzt) {
    TZaehler& a = z_.Aktuell;

    // Elapsed time comes from the clock that does not jump, so a clock change costs nothing.
    const int32_t vorher = a.Zeit;
    a.Zeit = GerundeteSekunden(jetzt.monotonMs - z_.StartMonotonMs);
    const int32_t delta = a.Zeit - vorher;
    z_.Gesamt.Zeit += delta;
    belastung_.Zeit += delta;
    a.EinheitRest -= delta;

    if (a.EinheitRest == kWarnpunkt && ansicht_.WahlSignal() && !z_.SignalGegeben) {
        signal_.Piep();
        z_.SignalGegeben = true;
    }

    if (a.EinheitRest < 1) {
        if (z_.EinheitDauer < 1) {
            // No valid unit length in force: no unit, and no debt that would later be charged
            // tick after tick; the next unit begins once a valid length is in force.
            a.EinheitRest = 0;
        } else {
            z_.SignalGegeben = false;
            a.EinheitRest += z_.EinheitDauer;
            NeueEinheit<Telefoneinheit>(jetzt, 1, z_.EinheitenKosten);
        }
    }

    if (!z_.ManuellFrei) z_.ImFreienBereich = frei_.ImFreienBereich();

    // Inside the free area the online countdown stands still; telephone units go on.
    if (!z_.ImFreienBereich) {
        a.OnlineRest -= delta;
        if (a.OnlineRest < 1) {
            if (z_.OnlineDauer < 1) {
                a.OnlineRest = 0;
            } else {
                a.OnlineRest += z_.OnlineDauer;
                NeueEinheit<Onlineeinheit>(jetzt, z_.OnlineDauer, OnlineEinheitBerechnen(z_.OnlineDauer));
            }
        }
    }

    bool auffrischen;
    if (IstDatumOderUhrzeit(z_.AnzeigeModus))
        auffrischen = true;
    else if (z_.AnzeigeRefresh == 0)
        auffrischen = true;
    else if (z_.AnzeigeRefresh == 1)
        auffrischen = a.Zeit % 5 == 0;
    else if (z_.AnzeigeRefresh == 2)
        auffrischen = a.Zeit % 10 == 0;
    else
        auffrischen = false;
    if (auffrischen) AnzeigeAktualisieren();
}

void Messwerk::Trennen(const Zeitpunkt& jetzt) {
    ansicht_.LabelOnlineFaerben(Farbe::clGray);
    ansicht_.LabelFreiFaerben(Farbe::clGray);
    z_.Endzeit = jetzt.lokal;

    if (z_.Aktuell.Zeit < kAnnullierGrenze) {
        Annullieren();
    } else {
        ZaehlerSpeichern();
        if (z_.PrivatIndex > 0) {
            PrivatZeitSetzen(jetzt);
            KostenSumme(z_.PrivatEintrag.Zaehler);
            PrivatEintragSchreiben();
        }
    }
    belastung_ = {};
    privatAngehaengt_ = {};
    z_.ImFreienBereich = false;
    z_.IstOnline = false;
    AnzeigeAktualisieren();
}

// Gives back exactly what this connection charged, however many units and however much of
// ZusatzFreidauer that was, so Gesamt is as it was before the connection.
void Messwerk::Annullieren() {
    TZaehler& g = z_.Gesamt;
    g.Zeit -= belastung_.Zeit;
    g.Einheiten -= belastung_.Einheiten;
    g.Telefonkosten -= belastung_.Telefonkosten;
    g.Onlinezeit -= belastung_.Onlinezeit;
    g.Onlinekosten -= belastung_.Onlinekosten;
    z_.ZusatzFreidauer += belastung_.ZusatzFreidauer;
    KostenSumme(g);

    TZaehler& a = z_.Aktuell;
    a.Zeit = a.Einheiten = a.Onlinezeit = a.Telefonkosten = a.Onlinekosten = a.Gesamtkosten = 0;
    a.EinheitRest = z_.EinheitDauer;
    ZaehlerSpeichern();  // the logbook entry once more, now with zero counters

    // The next connection takes over these entry numbers and overwrites them.
    if (!z_.LogbuchVoll) --z_.LogbuchIndex;
    for (int i = 1; i <= kPrivatLogbuecher; ++i) {
        const int rest = z_.PrivatEintraege[i] - privatAngehaengt_[i];
        z_.PrivatEintraege[i] = static_cast<int16_t>(rest < 0 ? 0 : rest);  // the logbook may be gone
    }
    try {
        speicher_.AnnullierungSpeichern();
    } catch (const SchreibFehler& f) {
        ansicht_.FehlerMelden(f.what());
    }
}

void Messwerk::PrivatEintragSchliessen() {
    if (!z_.IstOnline || z_.PrivatIndex <= 0) return;
    PrivatZeitSetzen(uhr_.Jetzt());
    if (z_.PrivatEintrag.Zaehler.Zeit > 2) PrivatEintragSchreiben();
}

void Messwerk::PrivatEintragOeffnen() {
    if (!z_.IstOnline || z_.PrivatIndex <= 0) return;
    const Zeitpunkt jetzt = uhr_.Jetzt();
    TPrivatEintrag& p = z_.PrivatEintrag;
    p.Neu = true;
    p.Startzeit = jetzt.lokal;
    p.Endzeit = jetzt.lokal;
    p.StartMonotonMs = jetzt.monotonMs;
    TZaehler& c = p.Zaehler;
    c.Zeit = c.Einheiten = c.Telefonkosten = c.Onlinezeit = c.Onlinekosten = c.Gesamtkosten = 0;
}

void Messwerk::PrivatLogbuchWechseln(int16_t index) {
    if (index == z_.PrivatIndex) return;
    PrivatEintragSchliessen();
    z_.PrivatIndex = index;
    PrivatEintragOeffnen();
}

void Messwerk::NaechstesPrivatLogbuch() {
    PrivatEintragSchliessen();
    int16_t naechstes = 0;
    for (int i = z_.PrivatIndex < 1 ? 1 : z_.PrivatIndex + 1; i <= kPrivatLogbuecher; ++i) {
        if (z_.PrivatBeschreibung[i] != kFreierPlatz) {
            naechstes = static_cast<int16_t>(i);
            break;
        }
    }
    z_.PrivatIndex = naechstes;
    PrivatEintragOeffnen();
}
