// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Einstellungen.h"

#include <type_traits>

#include "core/Profil.h"

namespace {

using M = Messzustand;
using enum Art;
constexpr auto P = kAbschnittProgramm;
constexpr auto A = kAbschnittAllgemein;
constexpr auto G = kAbschnittGesamt;
constexpr Schreiben kNurWennGesetzt = Schreiben::WennGesetztOderVorhanden;

// clang-format off
constexpr Einstellung kTabelle[] = {
    // section PROGRAMM, the program options
    {P, "PositionX",         Zahl, 2000,  &M::PositionX},
    {P, "PositionY",         Zahl, 2000,  &M::PositionY},
    {P, "LogbuchIndex",      Zahl, 0,     &M::LogbuchIndex},
    {P, "ManuellOnline",     Flag, false, &M::ManuellOnline},
    {P, "ManuellFrei",       Flag, false, &M::ManuellFrei},
    {P, "Startdatei",        Text, "",    &M::Startdatei},
    {P, "AnzeigeRefresh",    Zahl, 0,     &M::AnzeigeRefresh},
    {P, "Digitalanzeige",    Flag, true,  &M::Digitalanzeige},
    {P, "LogbuchMeldung",    Flag, false, &M::LogbuchMeldung},
    {P, "LogbuchMonat",      Zahl, 0,     &M::LogbuchMonat},
    {P, "ModemPort",         Zahl, 0,     &M::ModemPort},
    {P, "AnzeigeAktFenster", Flag, false, &M::AnzeigeAktFenster},
    {P, "AnzeigeAOLFenster", Flag, false, &M::AnzeigeAOLFenster},
    {P, "ModemGeraet",       Text, "",    &M::ModemGeraet, kNurWennGesetzt},  // empty: /dev/ttyS<ModemPort>
    {P, "Netzwerkschnittstelle", Text, "", &M::Netzwerkschnittstelle, kNurWennGesetzt},  // empty: the modem

    // section ALLGEMEIN, the cost parameters
    {A, "EinheitenKosten",   Zahl, 12,    &M::EinheitenKosten},
    {A, "OnlineDauer",       Zahl, 6,     &M::OnlineDauer},
    {A, "OnlineKosten",      Zahl, 1,     &M::OnlineKosten},
    {A, "OnlineFreidauer",   Zahl, 7200,  &M::OnlineFreidauer},
    {A, "OnlineGrundkosten", Zahl, 990,   &M::OnlineGrundkosten},
    {A, "OnlineAbrechnung",  Zahl, 15,    &M::OnlineAbrechnung},
    {A, "Kostengrenze",      Zahl, 0,     &M::Kostengrenze, kNurWennGesetzt},  // Pfennig, 0 = none

    // section GESAMT: the extra free time, saved and reloaded behind the period counters
    {G, "ZusatzFreidauer",   Zahl, 0,     &M::ZusatzFreidauer},
};
// clang-format on

// The table is checked while compiling: each kind fits its value in memory, and no key stands
// twice in a section (keys match without regard to case, as in the file).
constexpr bool ArtPasst(const Einstellung& e) {
    switch (e.art) {
        case Zahl:
            return std::holds_alternative<int16_t M::*>(e.feld) || std::holds_alternative<int32_t M::*>(e.feld);
        case Flag: return std::holds_alternative<bool M::*>(e.feld);
        case Text: return std::holds_alternative<std::string M::*>(e.feld);
    }
    return false;
}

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
        if (e.art != Text && !e.vorgabe.text.empty()) return false;
        if (e.art == Text && e.vorgabe.zahl != 0) return false;
    }
    for (size_t i = 0; i < std::size(kTabelle); ++i)
        for (size_t k = i + 1; k < std::size(kTabelle); ++k)
            if (GleicherName(kTabelle[i].abschnitt, kTabelle[k].abschnitt) &&
                GleicherName(kTabelle[i].schluessel, kTabelle[k].schluessel))
                return false;
    return true;
}
static_assert(TabelleStimmig(), "a row of the settings table does not fit its value, or a key stands twice");

void ZeileLesen(const Profil& p, Messzustand& z, const Einstellung& e) {
    std::visit(
        [&](auto feld) {
            using T = std::remove_cvref_t<decltype(z.*feld)>;
            if constexpr (std::is_same_v<T, std::string>)
                z.*feld = p.TextLesen(e.abschnitt, e.schluessel, e.vorgabe.text);
            else if constexpr (std::is_same_v<T, bool>)
                z.*feld = p.FlagLesen(e.abschnitt, e.schluessel, e.vorgabe.zahl != 0);
            else
                z.*feld = static_cast<T>(p.ZahlLesen(e.abschnitt, e.schluessel, e.vorgabe.zahl));  // low bits
        },
        e.feld);
}

bool HatVorgabe(const Messzustand& z, const Einstellung& e) {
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

bool Vorhanden(const Profil& p, const Einstellung& e) {
    constexpr std::string_view kFehlt = "\n";  // no value read from the file can hold a line end
    return p.TextLesen(e.abschnitt, e.schluessel, kFehlt) != kFehlt;
}

void ZeileSchreiben(Profil& p, const Messzustand& z, const Einstellung& e) {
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

void VorgabeSetzen(Messzustand& z, const Einstellung& e) {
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

std::span<const Einstellung> Einstellungstabelle() { return kTabelle; }

void AbschnittLesen(const Profil& p, Messzustand& z, std::string_view abschnitt) {
    for (const Einstellung& e : kTabelle)
        if (e.abschnitt == abschnitt) ZeileLesen(p, z, e);
}

void AbschnittSchreiben(Profil& p, const Messzustand& z, std::string_view abschnitt) {
    for (const Einstellung& e : kTabelle)
        if (e.abschnitt == abschnitt) ZeileSchreiben(p, z, e);
}

void EinstellungSchreiben(Profil& p, const Messzustand& z, Feld feld) {
    for (const Einstellung& e : kTabelle)
        if (e.feld == feld) ZeileSchreiben(p, z, e);
}

void VorgabenSetzen(Messzustand& z) {
    for (const Einstellung& e : kTabelle) VorgabeSetzen(z, e);
}
