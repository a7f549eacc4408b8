// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Druckbild.h"
#include "Version.h"

#include <numeric>

DruckTabelle::DruckTabelle(int zeilenAnzahl, int spaltenAnzahl)
    : zeilen(zeilenAnzahl < 0 ? 0 : zeilenAnzahl),
      spalten(spaltenAnzahl < 0 ? 0 : spaltenAnzahl),
      zellen(static_cast<size_t>(zeilen) * static_cast<size_t>(spalten)),
      breiten(static_cast<size_t>(spalten), 0) {}

const std::string& DruckTabelle::Zelle(int spalte, int zeile) const {
    static const std::string leer;
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen) return leer;
    return zellen[static_cast<size_t>(zeile) * static_cast<size_t>(spalten) + static_cast<size_t>(spalte)];
}

void DruckTabelle::ZelleSetzen(int spalte, int zeile, std::string text) {
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen) return;
    zellen[static_cast<size_t>(zeile) * static_cast<size_t>(spalten) + static_cast<size_t>(spalte)] =
        std::move(text);
}

namespace {

// A text cut at its end, by whole UTF-8 characters, until it fits with "…" behind it. Only a
// page too narrow for the table even at the smallest font needs this.
std::string Passend(Zeichenflaeche& f, const std::string& text, int platz) {
    if (f.TextBreite(text) <= platz) return text;
    std::string t = text;
    while (!t.empty()) {
        size_t ende = t.size() - 1;
        while (ende > 0 && (static_cast<unsigned char>(t[ende]) & 0xC0) == 0x80) --ende;
        t.erase(ende);
        if (f.TextBreite(t + "…") <= platz) return t + "…";
    }
    return t;
}

}  // namespace

void TabelleDrucken(Zeichenflaeche& f, const std::string& titel, const DruckTabelle& tabelle,
                    const std::string& fusszeile) {
    bool begonnen = false;
    int groesse = -1;
    try {
        f.AusrichtungSetzen(Ausrichtung::Querformat);
        f.Beginnen();
        begonnen = true;
        groesse = f.SchriftGroesse();
        // Laid out only now, on the page in the orientation that was set.
        const DruckEinteilung e = DruckEinteilen(f, titel, tabelle);
        const int unten = f.SeitenHoehe() - kRandUnten;
        const int lh = e.zeilenHoehe;
        const int rechts = kRandLinks + std::accumulate(e.breiten.begin(), e.breiten.end(), 0);

        int y = kRandOben;
        f.FettSetzen(true);
        f.SchriftGroesseSetzen(e.titelSchrift);
        for (const std::string& zeile : e.titelZeilen) {
            f.TextAusgeben(kRandLinks, y, zeile);
            y += f.TextHoehe("H");
        }
        f.SchriftGroesseSetzen(e.schrift);
        y += lh;  // one empty line between the title and the table

        auto zeileDrucken = [&](int r) {
            f.FettSetzen(r == 0 || r == tabelle.zeilen - 1);
            int x = kRandLinks;
            for (int c = 0; c < tabelle.spalten; ++c) {
                const int breite = e.breiten[static_cast<size_t>(c)];
                f.TextAusgeben(x + kZellAbstand, y + kZeilenAbstand,
                               Passend(f, tabelle.Zelle(c, r), breite - 2 * kZellAbstand));
                x += breite;
                f.Linie(x, y, x, y + lh);  // the cell's right border
            }
            f.Linie(kRandLinks, y, kRandLinks, y + lh);
            f.Linie(kRandLinks, y, x, y);
            y += lh;
        };

        int aufDieserSeite = 0;  // rows below the column titles on this page
        for (int r = 0; r < tabelle.zeilen; ++r) {
            // The table's last row keeps the footer with it: an empty line and the footer below.
            const int platz = r == tabelle.zeilen - 1 ? 4 * lh : lh;
            if (r > 0 && aufDieserSeite > 0 && y + platz > unten) {
                f.Linie(kRandLinks, y, rechts, y);
                f.NeueSeite();
                y = kRandOben;
                zeileDrucken(0);
                aufDieserSeite = 0;
            }
            zeileDrucken(r);
            if (r > 0) ++aufDieserSeite;
        }
        f.Linie(kRandLinks, y, rechts, y);

        f.FettSetzen(false);
        f.TextAusgeben(kRandLinks, y + 2 * lh, fusszeile);
        f.SchriftGroesseSetzen(groesse);

        begonnen = false;
        f.Beenden();
        f.AusrichtungSetzen(Ausrichtung::Hochformat);
    } catch (...) {
        // Leave the printer as every printout expects to find it; the first error is the one
        // the user sees.
        try {
            if (groesse > 0) f.SchriftGroesseSetzen(groesse);
            f.FettSetzen(false);
        } catch (...) {
        }
        if (begonnen) {
            try {
                f.Beenden();
            } catch (...) {
            }
        }
        try {
            f.AusrichtungSetzen(Ausrichtung::Hochformat);
        } catch (...) {
        }
        throw;
    }
}

std::string DruckFusszeile(const std::string& datumZeit) {
    return "gedruckt am " + datumZeit + " mit AOL-Kostrix V " KOSTRIX_VERSION;
}
