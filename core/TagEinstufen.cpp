// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TagEinstufen.h"

#include <cmath>

namespace {

constexpr int64_t kMsJeStunde = 3600000;

// The smallest day count whose rounded milliseconds (Millisekunden, from which date and hour
// are decoded) reach ms. Rounding is monotone in t, so
// every t from ErsterWert(h) up to (not including) ErsterWert(h + 1 hour) lies in the same hour,
// and a tick can tell that by two comparisons. The first guess is off by a few doubles at most.
TDateTime ErsterWert(int64_t ms) {
    TDateTime t = (static_cast<double>(ms) - 0.5) / 86400000.0;
    while (Millisekunden(t) >= ms) t = std::nextafter(t, -HUGE_VAL);
    while (Millisekunden(t) < ms) t = std::nextafter(t, HUGE_VAL);
    return t;
}

// Floor division: local times before day 0 are negative.
int64_t Abgerundet(int64_t zahl, int64_t teiler) {
    int64_t q = zahl / teiler;
    if (zahl % teiler < 0) --q;
    return q;
}

const std::array<int16_t, 24>& Tabelle(const Messzustand& z, int16_t tagesart) {
    return tagesart == kTagesartSonder     ? z.TarifSonder
           : tagesart == kTagesartFeiertag ? z.TarifFeiertag
                                           : z.TarifWerktags;
}

}  // namespace

void TagEinstufen(Messzustand& z, Uhr& uhr, Ansicht& ansicht) {
    // One reading only, so that date, weekday and hour can never disagree around midnight.
    Tageinstufung().Einstufen(z, uhr.Jetzt().lokal, ansicht);
}

void Tageinstufung::Einstufen(Messzustand& z, TDateTime jetzt, Ansicht& ansicht) {
    const bool sondertarif = ansicht.WahlSondertarif();

    // Date and hour both come from the rounded milliseconds, so the same hour means the same day.
    if (!gueltig_ || !(jetzt >= von_ && jetzt < bis_) || sondertarif != sondertarif_ ||
        z.FeiertageStand != feiertageStand_ || z.trenner.datum != trenner_) {
        const Datum datum = DekodiereDatum(jetzt);
        const int wochentag = WochenTag(jetzt);  // 1 = Sunday

        // Holidays are stored as the regional "dd/mm/" text; only an exact match counts. Built by
        // hand, the same text as DatumZeitText gives.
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

        if (sondertarif)
            tagesart_ = kTagesartSonder;
        else if (feiertag)
            tagesart_ = kTagesartFeiertag;
        else if (wochentag >= 2 && wochentag <= 6)
            tagesart_ = kTagesartWerktag;
        else
            tagesart_ = kTagesartFeiertag;

        const Farbe farbe = tagesart_ == kTagesartFeiertag ? Farbe::clLime : Farbe::clYellow;
        for (int tag = 1; tag <= 7; ++tag)
            if (tag != wochentag) ansicht.TagFaerben(tag, Farbe::clGray);
        ansicht.TagFaerben(wochentag, farbe);

        const int64_t stundeNr = Abgerundet(Millisekunden(jetzt), kMsJeStunde);
        gueltig_ = true;
        von_ = ErsterWert(stundeNr * kMsJeStunde);
        bis_ = ErsterWert((stundeNr + 1) * kMsJeStunde);
        sondertarif_ = sondertarif;
        feiertageStand_ = z.FeiertageStand;
        trenner_ = z.trenner.datum;
        monat_ = datum.monat;
        tag_ = datum.tag;
        stunde_ = DekodiereUhrzeit(jetzt).stunde;
    }

    // Billing reminder: due from the billing day of any month after the one of the last clearing
    // (January follows December). Only ever set here; clearing the logbook resets it. Looked at
    // on every call, since the billing day and month can be changed in the options.
    if (z.OnlineAbrechnung > 0 && tag_ >= z.OnlineAbrechnung &&
        (monat_ > z.LogbuchMonat || (z.LogbuchMonat == 12 && monat_ == 1)))
        z.LogbuchMeldung = true;

    // The unit length is taken from the table on every call: tariffs changed in the options
    // count from the next tick.
    z.Tagesart = tagesart_;
    z.EinheitDauer = static_cast<int32_t>(Tabelle(z, tagesart_)[stunde_]);
}
