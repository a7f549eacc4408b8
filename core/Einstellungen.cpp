// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Einstellungen.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <type_traits>

#include "core/Profil.h"
#include "core/Zahlenlesen.h"

namespace {

using M = Einstellungswerte;
using enum Art;
constexpr auto P = kAbschnittProgramm;
constexpr auto A = kAbschnittAllgemein;
constexpr auto G = kAbschnittGesamt;
// Besides sparing untouched profiles, this mark decides in UnlesbarVermerken which numbers and
// flags keep an unreadable text.
constexpr Schreiben kNurWennGesetzt = Schreiben::WennGesetztOderVorhanden;
constexpr Zahlenbereich kKeinBereich = kGanzzahl;  // flags and texts
// The storage reads LogbuchIndex once more as a count of entries, with a fallback of its own.
constexpr Zahlenbereich kUngeprueft = kGanzzahl;
constexpr Zahlenbereich kAnzeigeRefresh{0, 2};  // every second, every 5, every 10 seconds
constexpr Zahlenbereich kModemPort{0, 3};       // COM1..COM4

// clang-format off
constexpr Einstellung kTabelle[] = {
    // section PROGRAMM, the program options
    {P, "PositionX",         Zahl, 2000,  kSechzehnBit,    &M::PositionX},
    {P, "PositionY",         Zahl, 2000,  kSechzehnBit,    &M::PositionY},
    {P, "LogbuchIndex",      Zahl, 0,     kUngeprueft,     &M::LogbuchIndex},
    {P, "ManuellOnline",     Flag, false, kKeinBereich,    &M::ManuellOnline},
    {P, "ManuellFrei",       Flag, false, kKeinBereich,    &M::ManuellFrei},
    {P, "Startdatei",        Text, "",    kKeinBereich,    &M::Startdatei},
    {P, "AnzeigeRefresh",    Zahl, 0,     kAnzeigeRefresh, &M::AnzeigeRefresh},
    {P, "Digitalanzeige",    Flag, true,  kKeinBereich,    &M::Digitalanzeige},
    {P, "LogbuchMeldung",    Flag, false, kKeinBereich,    &M::LogbuchMeldung},
    {P, "LogbuchMonat",      Zahl, 0,     kLogbuchMonat,   &M::LogbuchMonat},
    {P, "ModemPort",         Zahl, 0,     kModemPort,      &M::ModemPort},
    {P, "AnzeigeAktFenster", Flag, false, kKeinBereich,    &M::AnzeigeAktFenster},
    {P, "AnzeigeAOLFenster", Flag, false, kKeinBereich,    &M::AnzeigeAOLFenster},
    {P, "ModemGeraet",       Text, "",    kKeinBereich,    &M::ModemGeraet, kNurWennGesetzt},  // empty: /dev/ttyS<ModemPort>
    {P, "Netzwerkschnittstelle", Text, "", kKeinBereich,   &M::Netzwerkschnittstelle, kNurWennGesetzt},  // empty: the modem

    // section ALLGEMEIN, the cost parameters
    {A, "EinheitenKosten",   Zahl, 12,    kNichtNegativ,   &M::EinheitenKosten},
    {A, "OnlineDauer",       Zahl, 6,     kNichtNegativ,   &M::OnlineDauer},
    {A, "OnlineKosten",      Zahl, 1,     kNichtNegativ,   &M::OnlineKosten},
    {A, "OnlineFreidauer",   Zahl, 7200,  kGanzzahl,       &M::OnlineFreidauer},
    {A, "OnlineGrundkosten", Zahl, 990,   kNichtNegativ,   &M::OnlineGrundkosten},
    {A, "OnlineAbrechnung",  Zahl, 15,    kAbrechnungstag, &M::OnlineAbrechnung},
    {A, "Kostengrenze",      Zahl, 0,     kNichtNegativ,   &M::Kostengrenze, kNurWennGesetzt},  // Pfennig, 0 = none

    // section GESAMT: the extra free time, saved and reloaded behind the period counters
    {G, "ZusatzFreidauer",   Zahl, 0,     kGanzzahl,       &M::ZusatzFreidauer},
};
// clang-format on

// The table is checked while compiling: each kind fits its value in memory, each default lies in
// its range, and no key stands twice in a section (keys match without regard to case, as in the
// file).
constexpr bool ArtPasst(const Einstellung& e) {
    // Reading and writing choose their branch by the type of the member, while UnlesbarVermerken
    // goes by art. The two are stated separately in a row, so they are compared here; a number may
    // be 16 or 32 bits wide.
    switch (e.art) {
        case Zahl:
            return std::holds_alternative<int16_t M::*>(e.feld) || std::holds_alternative<int32_t M::*>(e.feld);
        case Flag: return std::holds_alternative<bool M::*>(e.feld);
        case Text: return std::holds_alternative<std::string M::*>(e.feld);
    }
    return false;
}

// Folds ASCII letters only. Unlike std::tolower it does not depend on the locale and can run while
// compiling.
constexpr char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool GleicherName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Klein(a[i]) != Klein(b[i])) return false;
    return true;
}

constexpr bool TabelleStimmig() {
    for (const Einstellung& e : kTabelle) {
        if (!ArtPasst(e)) return false;
        // A default has a number and a text side by side, and only the one that belongs to the
        // kind may be filled. A text row therefore has the number 0, which also passes the range
        // check below.
        if (e.art != Text && !e.vorgabe.text.empty()) return false;
        if (e.art == Text && e.vorgabe.zahl != 0) return false;
        if (!e.bereich.Enthaelt(e.vorgabe.zahl)) return false;
        if (e.art != Zahl && e.bereich != kKeinBereich) return false;
        if (e.bereich.kleinste > e.bereich.groesste) return false;
    }
    // Compares each pair of rows once. The same key in two different sections is allowed.
    for (size_t i = 0; i < std::size(kTabelle); ++i)
        for (size_t k = i + 1; k < std::size(kTabelle); ++k)
            if (GleicherName(kTabelle[i].abschnitt, kTabelle[k].abschnitt) &&
                GleicherName(kTabelle[i].schluessel, kTabelle[k].schluessel))
                return false;
    return true;
}
static_assert(TabelleStimmig(),
              "a row of the settings table does not fit its value or its range, or a key stands twice");

bool Vorhanden(const Profil& p, const Einstellung& e) {
    // Used as the fallback, it can only come back when the key is missing.
    constexpr std::string_view kFehlt = "\n";  // no value read from the file can hold a line end
    return p.TextLesen(e.abschnitt, e.schluessel, kFehlt) != kFehlt;
}

bool IstUnlesbar(const Einstellungswerte& z, const Einstellung& e) {
    // Only the key is compared, not the section, so a key noted for one section would also hold
    // back a row of the same name in another.
    return std::find(z.Unlesbar.begin(), z.Unlesbar.end(), e.schluessel) != z.Unlesbar.end();
}

// A number or flag of our own whose text cannot be read as a number is told, and kept in the
// file: it may be the user's typing slip that a default written over it would wipe out.
void UnlesbarVermerken(const Profil& p, Einstellungswerte& z, const Einstellung& e, std::ostream& meldungen) {
    // Drops the note of an earlier reading first, so a text corrected in the file since then is no
    // longer held back and a key is never listed twice.
    std::erase(z.Unlesbar, e.schluessel);
    // Rows written on every save are not noted, so their unreadable text is replaced by the next
    // save. In the present table only Kostengrenze gets past this line, as the other rows with
    // this mark are texts.
    if (e.schreiben != Schreiben::WennGesetztOderVorhanden || e.art == Text) return;
    const std::string text = p.TextLesen(e.abschnitt, e.schluessel, "");
    int32_t zahl;
    // An empty value counts as not set and is not reported. The number itself is not used here;
    // ZeileLesen reads it again.
    if (text.empty() || ZahlAusText(text, zahl)) return;
    z.Unlesbar.push_back(e.schluessel);
    meldungen << p.Pfad() << ": der Wert \"" << text << "\" für " << e.schluessel << " ist keine Zahl, verwendet wird "
              << e.vorgabe.zahl << "; er bleibt in der Datei, bis ein Wert eingegeben wird\n";
}

void ZeileLesen(const Profil& p, Einstellungswerte& z, const Einstellung& e, std::ostream& meldungen) {
    UnlesbarVermerken(p, z, e, meldungen);
    // The lambda is compiled once for each member type and if constexpr keeps the one branch that
    // fits it. z.*feld is a reference, so its type has to be stripped before it is compared.
    // HatVorgabe, ZeileSchreiben and VorgabeSetzen work the same way.
    std::visit(
        [&](auto feld) {
            using T = std::remove_cvref_t<decltype(z.*feld)>;
            if constexpr (std::is_same_v<T, std::string>) {
                z.*feld = p.TextLesen(e.abschnitt, e.schluessel, e.vorgabe.text);
            } else if constexpr (std::is_same_v<T, bool>) {
                z.*feld = p.FlagLesen(e.abschnitt, e.schluessel, e.vorgabe.zahl != 0);
            } else {
                const int32_t gelesen = p.ZahlLesen(e.abschnitt, e.schluessel, e.vorgabe.zahl);
                z.*feld = static_cast<T>(gelesen);  // low bits
                // Checks the number as read, not as stored: 70000 for PositionX is kept as 4464,
                // which would pass. The message names both, 70000 as the invalid value and 4464 as
                // the one in use.
                if (!e.bereich.Enthaelt(gelesen))
                    meldungen << p.Pfad() << ": ungültiger Wert " << gelesen << " für " << e.schluessel
                              << " (erlaubt " << e.bereich.kleinste << " bis " << e.bereich.groesste
                              << "), verwendet wird " << int32_t{z.*feld} << '\n';
            }
        },
        e.feld);
}

// Tells whether the value in memory equals the default, whatever the file holds. ZeileSchreiben
// needs this to leave unused keys out.
bool HatVorgabe(const Einstellungswerte& z, const Einstellung& e) {
    return std::visit(
        [&](auto feld) {
            using T = std::remove_cvref_t<decltype(z.*feld)>;
            if constexpr (std::is_same_v<T, std::string>)
                return z.*feld == e.vorgabe.text;
            else if constexpr (std::is_same_v<T, bool>)
                return z.*feld == (e.vorgabe.zahl != 0);
            else
                return static_cast<int32_t>(z.*feld) == e.vorgabe.zahl;
        },
        e.feld);
}

void ZeileSchreiben(Profil& p, const Einstellungswerte& z, const Einstellung& e) {
    // Keeps the unreadable text in the file until WertEingegeben or VorgabenSetzen removes the
    // note, or a new reading finds the text in order.
    if (IstUnlesbar(z, e)) return;
    // Kostengrenze at 0 with no key in the file adds no line, 500 is written, and a later return
    // to 0 is written as well because the key now exists. The file is asked last, only when the
    // value is at its default.
    if (e.schreiben == Schreiben::WennGesetztOderVorhanden && HatVorgabe(z, e) && !Vorhanden(p, e)) return;
    std::visit(
        [&](auto feld) {
            using T = std::remove_cvref_t<decltype(z.*feld)>;
            if constexpr (std::is_same_v<T, std::string>)
                p.TextSchreiben(e.abschnitt, e.schluessel, z.*feld);
            else if constexpr (std::is_same_v<T, bool>)
                p.FlagSchreiben(e.abschnitt, e.schluessel, z.*feld);
            else
                p.ZahlSchreiben(e.abschnitt, e.schluessel, z.*feld);
        },
        e.feld);
}

void VorgabeSetzen(Einstellungswerte& z, const Einstellung& e) {
    std::visit(
        [&](auto feld) {
            using T = std::remove_cvref_t<decltype(z.*feld)>;
            if constexpr (std::is_same_v<T, std::string>)
                z.*feld = std::string(e.vorgabe.text);
            else if constexpr (std::is_same_v<T, bool>)
                z.*feld = e.vorgabe.zahl != 0;
            else
                z.*feld = static_cast<T>(e.vorgabe.zahl);
        },
        e.feld);
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run.
std::span<const Einstellung> Einstellungstabelle() { return kTabelle; }

// Rows are found by comparing member pointers, so the caller names the value and not its key.
// Flags and texts give the full range, and so does LogbuchIndex.
Zahlenbereich Bereich(Feld feld) {
    for (const Einstellung& e : kTabelle)
        if (e.feld == feld) return e.bereich;
    return kGanzzahl;
}

void AbschnittLesen(const Profil& p, Einstellungswerte& z, std::string_view abschnitt) {
    AbschnittLesen(p, z, abschnitt, std::cerr);
}

void AbschnittLesen(const Profil& p, Einstellungswerte& z, std::string_view abschnitt, std::ostream& meldungen) {
    // The section name must match exactly here, including case; an unknown name reads nothing and
    // reports nothing.
    for (const Einstellung& e : kTabelle)
        if (e.abschnitt == abschnitt) ZeileLesen(p, z, e, meldungen);
}

void AbschnittSchreiben(Profil& p, const Einstellungswerte& z, std::string_view abschnitt) {
    for (const Einstellung& e : kTabelle)
        if (e.abschnitt == abschnitt) ZeileSchreiben(p, z, e);
}

// The row keeps its own conditions: ZeileSchreiben may still leave it out. A value that is no row
// of the table writes nothing.
void EinstellungSchreiben(Profil& p, const Einstellungswerte& z, Feld feld) {
    for (const Einstellung& e : kTabelle)
        if (e.feld == feld) ZeileSchreiben(p, z, e);
}

// Changes only the note, not the value or the file. If the file says "abc" for Kostengrenze and
// the user enters 0, the next save writes 0: the note is gone and, although 0 is the default, the
// key is present.
void WertEingegeben(Einstellungswerte& z, Feld feld) {
    for (const Einstellung& e : kTabelle)
        if (e.feld == feld) std::erase(z.Unlesbar, e.schluessel);
}

void VorgabenSetzen(Einstellungswerte& z) {
    for (const Einstellung& e : kTabelle) VorgabeSetzen(z, e);
    // With the notes gone, a save that follows writes the defaults over unreadable texts too,
    // unless the section is read again first.
    z.Unlesbar.clear();
}
