// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Logbuchzeilen.h"

#include <vector>

#include "core/Formate.h"
#include "core/Zahlenlesen.h"
#include "core/Zeichensatz.h"

namespace {

constexpr const char* kMuster = "dd/mm/yyyy hh:mm:ss";

// Byte offset of every character of a UTF-8 line, and one past the end, so that fields are cut
// by character position as the fixed layout counts them.
std::vector<size_t> Zeichenanfaenge(std::string_view s) {
    std::vector<size_t> a;
    a.reserve(s.size() + 1);
    for (size_t i = 0; i < s.size(); i += Utf8ZeichenLaenge(s, i)) a.push_back(i);
    a.push_back(s.size());
    return a;
}

// Characters von..bis (1-based, inclusive); what exists of them.
std::string Ausschnitt(std::string_view s, const std::vector<size_t>& a, size_t von, size_t bis) {
    const size_t zeichen = a.size() - 1;
    if (von > zeichen) return {};
    if (bis > zeichen) bis = zeichen;
    return std::string(s.substr(a[von - 1], a[bis] - a[von - 1]));
}

std::string AbPosition(std::string_view s, const std::vector<size_t>& a, size_t von) {
    const size_t zeichen = a.size() - 1;
    if (von > zeichen) return {};
    return std::string(s.substr(a[von - 1]));
}

int32_t Zahl(std::string_view text) {
    int32_t z;
    return ZahlAusText(text, z) ? z : 0;
}

// Character positions (1-based) of the bars of a line.
std::vector<size_t> Striche(const std::vector<size_t>& a, std::string_view s) {
    std::vector<size_t> p;
    for (size_t k = 0; k + 1 < a.size(); ++k)
        if (s[a[k]] == '|') p.push_back(k + 1);
    return p;
}

// A field wider than its place (100 hours and more, 10000 DM and more, a million units) moves
// every field behind it. Such a line, recognisable by its two dates in place but a later bar
// out of place or a last field longer than its place, is read by its bars instead of by
// positions; every other line by positions.
bool NachStrichen(const std::vector<size_t>& striche, size_t zeichen, const size_t (&fest)[7], size_t letzteBreite) {
    if (striche.size() < 7 || striche[0] != fest[0] || striche[1] != fest[1]) return false;
    for (int k = 2; k < 7; ++k)
        if (striche[static_cast<size_t>(k)] != fest[k]) return true;
    const size_t letzteEnde = striche.size() > 7 ? striche[7] : zeichen + 1;
    return letzteEnde - (fest[6] + 1) > letzteBreite;
}

constexpr size_t kAllgemeineStriche[7] = {20, 40, 49, 56, 64, 73, 81};
constexpr size_t kPrivateStriche[7] = {20, 40, 47, 54, 61, 68, 75};

// Fields between the bars; field k runs from after bar k-1 to before bar k.
std::string Feld(std::string_view s, const std::vector<size_t>& a, const std::vector<size_t>& striche, size_t k) {
    const size_t von = k == 0 ? 1 : striche[k - 1] + 1;
    const size_t bis = k < striche.size() ? striche[k] - 1 : a.size() - 1;
    return bis < von ? std::string() : Ausschnitt(s, a, von, bis);
}

}  // namespace

std::string AllgemeineZeileBauen(TDateTime start, TDateTime ende, const TZaehler& a, const Trenner& t) {
    std::string z = DatumZeitText(start, kMuster, t);
    z += '|';
    z += ende == 0 ? std::string(kAbbruchMarke) : DatumZeitText(ende, kMuster, t);
    z += '|';
    z += ZeitText(a.Zeit) + '|' + ZahlText(a.Einheiten, 6) + '|' + PfennigText(a.Telefonkosten) + '|' +
         ZeitText(a.Onlinezeit) + '|' + PfennigText(a.Onlinekosten) + '|' + PfennigText(a.Gesamtkosten);
    return z;
}

std::string PrivateZeileBauen(const TPrivatEintrag& e, const Trenner& t) {
    const TZaehler& z = e.Zaehler;
    return DatumZeitText(e.Startzeit, kMuster, t) + '|' + DatumZeitText(e.Endzeit, kMuster, t) + '|' +
           ZahlText(z.Zeit, 6) + '|' + ZahlText(z.Einheiten, 6) + '|' + ZahlText(z.Telefonkosten, 6) + '|' +
           ZahlText(z.Onlinezeit, 6) + '|' + ZahlText(z.Onlinekosten, 6) + '|' + ZahlText(z.Gesamtkosten, 6);
}

AllgemeineZeile AllgemeineZeileLesen(const std::string& zeile) {
    const auto a = Zeichenanfaenge(zeile);
    const auto striche = Striche(a, zeile);
    AllgemeineZeile r;
    if (NachStrichen(striche, a.size() - 1, kAllgemeineStriche, 7)) {
        std::string* felder[8] = {&r.Start, &r.Ende, &r.Dauer, &r.Einheiten,
                                  &r.Telefonkosten, &r.Onlinezeit, &r.Onlinekosten, &r.Gesamtkosten};
        for (size_t k = 0; k < 8; ++k) *felder[k] = Feld(zeile, a, striche, k);
        return r;
    }
    r.Start = Ausschnitt(zeile, a, 1, 19);
    r.Ende = Ausschnitt(zeile, a, 21, 39);
    r.Dauer = Ausschnitt(zeile, a, 41, 48);
    r.Einheiten = Ausschnitt(zeile, a, 50, 55);
    r.Telefonkosten = Ausschnitt(zeile, a, 57, 63);
    r.Onlinezeit = Ausschnitt(zeile, a, 65, 72);
    r.Onlinekosten = Ausschnitt(zeile, a, 74, 80);
    r.Gesamtkosten = Ausschnitt(zeile, a, 82, 88);
    return r;
}

PrivateZeile PrivateZeileLesen(const std::string& zeile) {
    const auto a = Zeichenanfaenge(zeile);
    const auto striche = Striche(a, zeile);
    PrivateZeile r;
    int32_t* zahlen[6] = {&r.Zeit, &r.Einheiten, &r.Telefonkosten, &r.Onlinezeit, &r.Onlinekosten, &r.Gesamtkosten};
    if (NachStrichen(striche, a.size() - 1, kPrivateStriche, 6)) {
        r.Start = Feld(zeile, a, striche, 0);
        r.Ende = Feld(zeile, a, striche, 1);
        for (size_t k = 0; k < 6; ++k) *zahlen[k] = Zahl(Feld(zeile, a, striche, k + 2));
        if (striche.size() > 7) r.Bemerkung = AbPosition(zeile, a, striche[7] + 1);
        return r;
    }
    r.Start = Ausschnitt(zeile, a, 1, 19);
    r.Ende = Ausschnitt(zeile, a, 21, 39);
    for (size_t k = 0; k < 6; ++k) *zahlen[k] = Zahl(Ausschnitt(zeile, a, 41 + 7 * k, 46 + 7 * k));
    r.Bemerkung = AbPosition(zeile, a, 83);
    return r;
}

std::string PrivaterFesterTeil(const std::string& zeile) {
    const auto a = Zeichenanfaenge(zeile);
    const auto striche = Striche(a, zeile);
    if (NachStrichen(striche, a.size() - 1, kPrivateStriche, 6))
        return striche.size() > 7 ? Ausschnitt(zeile, a, 1, striche[7] - 1) : zeile;
    return std::string(Utf8Anfang(zeile, 81));
}
