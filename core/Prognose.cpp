// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prognose.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/Formate.h"

namespace {

int TageImMonat(int jahr, int monat) {
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return monat == 2 && schalt ? 29 : tage[monat - 1];
}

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
    const int tag = abrechnungstag < 1 ? 1 : std::min<int32_t>(abrechnungstag, 31);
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
    const int64_t grund = std::max<int32_t>(z.OnlineGrundkosten, 0);
    const int64_t darueber = int64_t{z.Gesamt.Telefonkosten} + std::max<int64_t>(int64_t{z.Gesamt.Onlinekosten} - grund, 0);
    const int64_t tage = p.zeitraum.tage, vergangen = p.zeitraum.vergangen;
    // Rounded half away from zero, without floating point.
    const int64_t hochgerechnet = (2 * darueber * tage + (darueber < 0 ? -vergangen : vergangen)) / (2 * vergangen);
    p.prognose = static_cast<int32_t>(std::clamp<int64_t>(grund + hochgerechnet, INT32_MIN, INT32_MAX));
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
