// SPDX-License-Identifier: GPL-3.0-or-later
// Where the columns and the title of a printed logbook table go on the page.
#include <algorithm>
#include <cstdint>
#include <numeric>

#include "core/Druckbild.h"

namespace {

constexpr int kTitelGroesse = 24;

bool Fett(const DruckTabelle& t, int zeile) { return zeile == 0 || zeile == t.zeilen - 1; }

// The widest text of every column at the surface's current size, its margins included.
std::vector<int> Bedarf(Zeichenflaeche& f, const DruckTabelle& t) {
    std::vector<int> bedarf(static_cast<size_t>(t.spalten), 2 * kZellAbstand);
    for (bool fett : {false, true}) {
        f.FettSetzen(fett);
        for (int r = 0; r < t.zeilen; ++r) {
            if (Fett(t, r) != fett) continue;
            for (int c = 0; c < t.spalten; ++c) {
                const std::string& text = t.Zelle(c, r);
                if (text.empty()) continue;
                int& b = bedarf[static_cast<size_t>(c)];
                b = std::max(b, f.TextBreite(text) + 2 * kZellAbstand);
            }
        }
    }
    return bedarf;
}

int64_t Summe(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), int64_t{0}); }

// Shares `platz` out among the columns in proportion to their screen widths, giving each at
// least its need: a column whose share would be smaller gets its need, and the others share
// what is left, until every share covers its column's need. Whatever rounding leaves over goes
// to the last column that was shared out, so the columns end exactly at the table's right edge.
std::vector<int> Verteilen(const std::vector<int>& bedarf, const std::vector<int>& bildschirm, int platz) {
    const size_t n = bedarf.size();
    std::vector<bool> fest(n, false);
    std::vector<int> breiten(bedarf);
    for (;;) {
        int64_t rest = platz, gewicht = 0;
        size_t frei = 0;
        for (size_t c = 0; c < n; ++c) {
            if (fest[c]) {
                rest -= bedarf[c];
            } else {
                gewicht += std::max(bildschirm[c], 0);
                ++frei;
            }
        }
        if (frei == 0) break;
        auto anteil = [&](size_t c) -> int64_t {
            return gewicht > 0 ? rest * std::max(bildschirm[c], 0) / gewicht : rest / static_cast<int64_t>(frei);
        };
        bool geaendert = false;
        for (size_t c = 0; c < n; ++c)
            if (!fest[c] && anteil(c) < bedarf[c]) fest[c] = geaendert = true;
        if (geaendert) continue;
        size_t letzte = 0;
        for (size_t c = 0; c < n; ++c)
            if (!fest[c]) {
                breiten[c] = static_cast<int>(anteil(c));
                letzte = c;
            }
        breiten[letzte] += static_cast<int>(platz - Summe(breiten));
        return breiten;
    }
    // Every column needs more than its share: each gets its need, the last one the rest.
    if (n > 0) breiten[n - 1] += static_cast<int>(platz - Summe(breiten));
    return breiten;
}

// Too little room even at the smallest size: the widest columns are cut down to one common
// width, the largest that lets the table fit.
std::vector<int> Kappen(const std::vector<int>& bedarf, int platz) {
    int unten = 2 * kZellAbstand, oben = *std::max_element(bedarf.begin(), bedarf.end());
    auto summe = [&](int grenze) {
        int64_t s = 0;
        for (int b : bedarf) s += std::min(b, grenze);
        return s;
    };
    while (unten < oben) {
        const int mitte = unten + (oben - unten + 1) / 2;
        if (summe(mitte) <= platz) unten = mitte;
        else oben = mitte - 1;
    }
    std::vector<int> breiten;
    for (int b : bedarf) breiten.push_back(std::min(b, unten));
    return breiten;
}

// Splits the title at blanks into lines no wider than `platz`; a word wider than that on its
// own is split between its characters.
std::vector<std::string> Umbrechen(Zeichenflaeche& f, const std::string& text, int platz) {
    std::vector<std::string> zeilen;
    std::string zeile;
    auto passt = [&](const std::string& s) { return f.TextBreite(s) <= platz; };
    size_t i = 0;
    while (i < text.size()) {
        size_t ende = text.find(' ', i);
        if (ende == std::string::npos) ende = text.size();
        std::string wort = text.substr(i, ende - i);
        i = ende < text.size() ? ende + 1 : ende;
        const std::string probe = zeile.empty() ? wort : zeile + " " + wort;
        if (passt(probe)) {
            zeile = probe;
            continue;
        }
        if (!zeile.empty()) zeilen.push_back(zeile);
        zeile.clear();
        // Whole UTF-8 characters only.
        while (!passt(wort)) {
            size_t schnitt = 0, j = 0;
            while (j < wort.size()) {
                size_t k = j + 1;
                while (k < wort.size() && (static_cast<unsigned char>(wort[k]) & 0xC0) == 0x80) ++k;
                if (!passt(wort.substr(0, k))) break;
                schnitt = j = k;
            }
            if (schnitt == 0) {  // not even one character fits: it gets a line of its own
                schnitt = 1;
                while (schnitt < wort.size() && (static_cast<unsigned char>(wort[schnitt]) & 0xC0) == 0x80) ++schnitt;
            }
            zeilen.push_back(wort.substr(0, schnitt));
            wort.erase(0, schnitt);
            if (wort.empty()) break;
        }
        zeile = wort;
    }
    if (!zeile.empty() || zeilen.empty()) zeilen.push_back(zeile);
    return zeilen;
}

}  // namespace

DruckEinteilung DruckEinteilen(Zeichenflaeche& f, const std::string& titel, const DruckTabelle& tabelle) {
    const int groesse = f.SchriftGroesse();
    const int platz = std::max(f.SeitenBreite() - 2 * kRandLinks, 0);
    DruckEinteilung e;

    std::vector<int> bedarf;
    e.schrift = std::max(groesse, kKleinsteSchrift);
    for (;; --e.schrift) {
        f.SchriftGroesseSetzen(e.schrift);
        bedarf = Bedarf(f, tabelle);
        if (Summe(bedarf) <= platz || e.schrift <= kKleinsteSchrift) break;
    }
    e.zeilenHoehe = f.TextHoehe("H") + 2 * kZeilenAbstand;
    if (tabelle.spalten > 0) {
        std::vector<int> bildschirm(tabelle.breiten);
        bildschirm.resize(static_cast<size_t>(tabelle.spalten), 0);
        e.breiten = Summe(bedarf) <= platz ? Verteilen(bedarf, bildschirm, platz) : Kappen(bedarf, platz);
    }

    f.FettSetzen(true);
    // A long logbook name shrinks the title down to the table's size at most, then wraps it.
    for (e.titelSchrift = kTitelGroesse; e.titelSchrift > e.schrift; --e.titelSchrift) {
        f.SchriftGroesseSetzen(e.titelSchrift);
        if (f.TextBreite(titel) <= platz) break;
    }
    f.SchriftGroesseSetzen(e.titelSchrift);
    e.titelZeilen = Umbrechen(f, titel, platz);

    f.SchriftGroesseSetzen(groesse);
    f.FettSetzen(false);
    return e;
}
