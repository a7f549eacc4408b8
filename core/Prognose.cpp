// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prognose.h"

#include <algorithm>
#include <cstdio>

#include "core/Einstellungen.h"
#include "core/Formate.h"

namespace {

// The billing day `tag` (1 or more) of a month; beyond the month's end it falls on its last day.
Datum Abrechnungstag(int jahr, int monat, int tag) {
    if (monat < 1) {
        monat += 12;
        --jahr;
    } else if (monat > 12) {
        monat -= 12;
        ++jahr;
    }
    return {jahr, monat, std::min(tag, TageImMonat(jahr, monat))};
}

int Tage(const Datum& d) { return static_cast<int>(KodiereDatumZeit(d)); }

std::string DatumText(const Datum& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.tag, d.monat, d.jahr);
    return text;
}

}  // namespace

Abrechnungszeitraum ZeitraumBestimmen(const Datum& heute, int32_t abrechnungstag) {
    const int tag = abrechnungstag > 0 ? abrechnungstag : 1;  // without a billing day: the calendar month
    Datum beginn = Abrechnungstag(heute.jahr, heute.monat, tag);
    if (heute.tag < beginn.tag) beginn = Abrechnungstag(heute.jahr, heute.monat - 1, tag);
    const Datum naechster = Abrechnungstag(beginn.jahr, beginn.monat + 1, tag);

    Abrechnungszeitraum z;
    z.beginn = beginn;
    z.ende = DekodiereDatum(KodiereDatumZeit(naechster) - 1);
    z.tage = Tage(naechster) - Tage(beginn);
    z.vergangen = Tage(heute) - Tage(beginn) + 1;
    z.uebrig = z.tage - z.vergangen;
    return z;
}

Kostenprognose PrognoseBerechnen(const Messzustand& z, const Datum& heute) {
    Kostenprognose p;
    p.zeitraum = ZeitraumBestimmen(heute, z.OnlineAbrechnung);
    p.bisher = z.Gesamt.Gesamtkosten;
    // A base fee below what the setting may hold (a damaged file) counts as the least it may.
    p.grund = std::max(z.OnlineGrundkosten, Bereich(&Einstellungswerte::OnlineGrundkosten).kleinste);
    const int64_t grund = p.grund;
    const int64_t darueber = int64_t{z.Gesamt.Telefonkosten} + std::max<int64_t>(int64_t{z.Gesamt.Onlinekosten} - grund, 0);
    const int64_t tage = p.zeitraum.tage, vergangen = p.zeitraum.vergangen;
    // Rounded half away from zero, without floating point.
    const int64_t hochgerechnet = (2 * darueber * tage + (darueber < 0 ? -vergangen : vergangen)) / (2 * vergangen);
    p.prognose = Zaehlwert::Begrenzt(grund + hochgerechnet);
    return p;
}

std::string PrognoseZeile(const Kostenprognose& p) {
    const int uebrig = p.zeitraum.uebrig;
    return "Bisher " + PfennigText(p.bisher) + " DM, Prognose " + PfennigText(p.prognose) + " DM, noch " +
           std::to_string(uebrig) + (uebrig == 1 ? " Tag" : " Tage");
}

std::string PrognoseText(const Kostenprognose& p) {
    std::string zeile = PrognoseZeile(p);
    zeile[0] = 'b';
    return "Abrechnungszeitraum " + DatumText(p.zeitraum.beginn) + " bis " + DatumText(p.zeitraum.ende) + ": " + zeile;
}
