// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Tageskosten.h"

#include <algorithm>
#include <climits>

#include "core/Logbuchwerte.h"
#include "core/Logbuchzeilen.h"

namespace {

// Turns logbook lines into a day-by-day cost series with a running total and a forecast line. The
// lines are first parsed into dated amounts, which fixes the earliest day; then one slot per
// calendar day is filled, and a last pass adds up the totals. Sums are formed in 64 bits and
// limited to 32 bits when stored.
int Tagnummer(const Datum& d) { return static_cast<int>(KodiereDatumZeit(d)); }

int32_t Begrenzt(int64_t wert) { return static_cast<int32_t>(std::clamp<int64_t>(wert, INT32_MIN, INT32_MAX)); }

}  // namespace

Kostenverlauf KostenverlaufBerechnen(const std::vector<std::string>& zeilen, const Messzustand& z, const Datum& heute) {
    Kostenverlauf v;
    v.prognose = PrognoseBerechnen(z, heute);
    v.kostengrenze = z.Kostengrenze;

    struct Eintrag {
        int tag;
        int32_t telefon, online;
    };
    // Collected first, since the number of days is known only after the earliest entry is found.
    std::vector<Eintrag> eintraege;
    int erster = Tagnummer(v.prognose.zeitraum.beginn);
    const int letzter = Tagnummer(v.prognose.zeitraum.ende);
    for (const std::string& zeile : zeilen) {
        const AllgemeineZeile a = AllgemeineZeileLesen(zeile);
        Datum d;
        Uhrzeit u;
        if (!DatumZeitAusText(a.Start, d, u)) continue;
        int32_t telefon = 0, online = 0;
        PfennigAusText(a.Telefonkosten, telefon);
        PfennigAusText(a.Onlinekosten, online);
        const int tag = Tagnummer(d);
        if (tag > letzter) continue;  // a clock set wrong once; it would stretch the chart
        // Entries from before the period move the start back.
        erster = std::min(erster, tag);
        eintraege.push_back({tag, telefon, online});
    }

    // Both ends count: days 100 to 102 give 3 slots, and days without entries stay in the series.
    const int tage = letzter - erster + 1;
    v.tage.resize(static_cast<size_t>(tage));
    for (int i = 0; i < tage; ++i) v.tage[static_cast<size_t>(i)].tag = DekodiereDatum(erster + i);
    for (const Eintrag& e : eintraege) {
        Tageskosten& t = v.tage[static_cast<size_t>(e.tag - erster)];
        t.telefon = Begrenzt(int64_t{t.telefon} + e.telefon);
        t.online = Begrenzt(int64_t{t.online} + e.online);
    }

    // The running total starts from the base fee, as the period's totals do after a clearing;
    // the forecast's line runs from the base fee to the forecast over the period's days.
    const int64_t grund = v.prognose.grund;
    const int beginn = Tagnummer(v.prognose.zeitraum.beginn);
    const int64_t darueber = int64_t{v.prognose.prognose} - grund;
    const int64_t periodeTage = v.prognose.zeitraum.tage;
    int64_t summe = grund;
    for (int i = 0; i < tage; ++i) {
        Tageskosten& t = v.tage[static_cast<size_t>(i)];
        summe += int64_t{t.telefon} + t.online;
        t.summe = Begrenzt(summe);
        // The period's first day counts as 1, earlier days as 0, so they show just the base fee.
        // With base fee 1000, forecast 4000 and 30 days, day 10 gives 1000 + 3000 * 10 / 30 =
        // 2000; multiplying before dividing keeps the fraction from being lost.
        const int64_t imZeitraum = std::clamp<int64_t>(erster + i - beginn + 1, 0, periodeTage);
        t.prognose = Begrenzt(grund + darueber * imZeitraum / periodeTage);
    }
    return v;
}
