// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Feiertagsjahr.h"

namespace {

// Counts in whole days on the encoded date, so a shift may cross the end of a month: 31 March 2024
// plus 1 gives 1 April.
Datum Verschoben(const Datum& d, int tage) {
    return DekodiereDatum(KodiereDatumZeit(d) + tage);
}

// A place holding nothing but blanks holds no holiday either.
bool Leer(const std::string& eintrag) {
    return eintrag.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

Datum Ostersonntag(int jahr) {
    const int a = jahr % 19;
    const int b = jahr / 100;
    const int c = jahr % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // h is at most 29 and k at most 3, so the 32 keeps the dividend from going negative, where %
    // would give a negative remainder.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h = 4, l = 5 and m = 0 give 123: 123 / 31 = 3 and 123 % 31 + 1 = 31, so 31 March.
    const int monat = (h + l - 7 * m + 114) / 31;
    const int tag = (h + l - 7 * m + 114) % 31 + 1;
    return {jahr, monat, tag};
}

std::vector<Feiertag> BundesweiteFeiertage(int jahr) {
    const Datum ostern = Ostersonntag(jahr);
    return {
        {{jahr, 1, 1}, "Neujahr"},
        {Verschoben(ostern, -2), "Karfreitag"},
        {Verschoben(ostern, 1), "Ostermontag"},
        {{jahr, 5, 1}, "1. Mai"},
        {Verschoben(ostern, 39), "Christi Himmelfahrt"},
        {Verschoben(ostern, 50), "Pfingstmontag"},
        {{jahr, 10, 3}, "Tag der Deutschen Einheit"},
        {{jahr, 12, 25}, "1. Weihnachtstag"},
        {{jahr, 12, 26}, "2. Weihnachtstag"},
    };
}

FeiertageErgebnis FeiertageEintragen(std::array<std::string, 21>& feiertage, int jahr, const Trenner& trenner) {
    FeiertageErgebnis ergebnis;
    for (const Feiertag& f : BundesweiteFeiertage(jahr)) {
        const std::string text = DatumZeitText(KodiereDatumZeit(f.datum), "dd/mm/", trenner);
        bool gefunden = false;
        // Entries written in this loop count too: in 2008 Ascension fell on 1 May, so the second
        // of the two finds the first and goes to vorhanden.
        for (size_t i = 1; i <= 20 && !gefunden; ++i) gefunden = feiertage[i] == text;
        if (gefunden) {
            ++ergebnis.vorhanden;
            continue;
        }
        size_t frei = 0;
        for (size_t i = 1; i <= 20 && !frei; ++i)
            if (Leer(feiertage[i])) frei = i;
        // A full list does not end the loop, since later holidays may already be listed and must
        // still be counted as vorhanden.
        if (!frei) {
            ++ergebnis.ohnePlatz;
            continue;
        }
        feiertage[frei] = text;
        ++ergebnis.eingetragen;
    }
    return ergebnis;
}
