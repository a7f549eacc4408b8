// SPDX-License-Identifier: GPL-3.0-or-later
#include "TagEinstufen.h"

void TagEinstufen(Messzustand& z, Uhr& uhr, Ansicht& ansicht) {
    // One reading only, so that date, weekday and hour can never disagree around midnight.
    const TDateTime jetzt = uhr.Jetzt().lokal;
    const Datum datum = DekodiereDatum(jetzt);

    // Billing reminder: due from the billing day of any month after the one of the last clearing
    // (January follows December). Only ever set here; clearing the logbook resets it.
    if (z.OnlineAbrechnung > 0 && datum.tag >= z.OnlineAbrechnung &&
        (datum.monat > z.LogbuchMonat || (z.LogbuchMonat == 12 && datum.monat == 1)))
        z.LogbuchMeldung = true;

    const int wochentag = WochenTag(jetzt);  // 1 = Sunday

    // Holidays are stored as the regional "dd/mm/" text; only an exact match counts. Built by
    // hand (the same text as DatumZeitText gives) because this runs on every online tick.
    std::string heute;
    heute.reserve(4 + 2 * z.trenner.datum.size());
    heute += static_cast<char>('0' + datum.tag / 10);
    heute += static_cast<char>('0' + datum.tag % 10);
    heute += z.trenner.datum;
    heute += static_cast<char>('0' + datum.monat / 10);
    heute += static_cast<char>('0' + datum.monat % 10);
    heute += z.trenner.datum;
    bool feiertag = false;
    for (int i = 1; i <= kAnzahlFeiertage; ++i) {
        if (z.Feiertage[i] == heute) {
            feiertag = true;
            break;
        }
    }

    if (ansicht.WahlSondertarif())
        z.Tagesart = kTagesartSonder;
    else if (feiertag)
        z.Tagesart = kTagesartFeiertag;
    else if (wochentag >= 2 && wochentag <= 6)
        z.Tagesart = kTagesartWerktag;
    else
        z.Tagesart = kTagesartFeiertag;

    const int stunde = DekodiereUhrzeit(jetzt).stunde;

    const Farbe farbe = z.Tagesart == kTagesartFeiertag ? Farbe::clLime : Farbe::clYellow;
    for (int tag = 1; tag <= 7; ++tag)
        if (tag != wochentag) ansicht.TagFaerben(tag, Farbe::clGray);
    ansicht.TagFaerben(wochentag, farbe);

    const auto& tabelle = z.Tagesart == kTagesartSonder     ? z.TarifSonder
                          : z.Tagesart == kTagesartFeiertag ? z.TarifFeiertag
                                                            : z.TarifWerktags;
    z.EinheitDauer = static_cast<int32_t>(tabelle[stunde]);
}
