#include "Druckbild.h"
#include "Version.h"

#include <cmath>
#include <cstdint>
#include <limits>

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

// The working positions are 16-bit. A sum beyond that range stops at its edge instead of
// wrapping round, so a very wide column cannot draw its lines back across the page.
int16_t Kappen(int64_t wert) {
    if (wert > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (wert < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(wert);
}

int64_t Skaliert(int breite, double faktor) {
    const double w = std::trunc(static_cast<double>(breite) * faktor);
    if (!std::isfinite(w)) return 0;
    if (w > 1e9) return 1000000000;
    if (w < -1e9) return -1000000000;
    return static_cast<int64_t>(w);
}

}  // namespace

void TabelleDrucken(Zeichenflaeche& f, const std::string& titel, const DruckTabelle& tabelle,
                    int messtextBildschirm, const std::string& fusszeile) {
    bool begonnen = false;
    try {
        f.AusrichtungSetzen(Ausrichtung::Querformat);
        f.Beginnen();
        begonnen = true;
        int16_t y = 200;

        const int s = f.SchriftGroesse();
        f.FettSetzen(true);
        f.SchriftGroesseSetzen(24);
        f.TextAusgeben(50, y, titel);
        y = Kappen(int64_t{y} + f.TextHoehe("H"));
        f.SchriftGroesseSetzen(s);

        // Without a usable screen width the columns keep their screen widths.
        const double faktor = messtextBildschirm > 0
                                  ? static_cast<double>(f.TextBreite(kMesstext)) / messtextBildschirm
                                  : 1.0;

        const int16_t lh = Kappen(f.TextHoehe("H"));
        y = Kappen(int64_t{y} + lh);

        int16_t x = 50;
        for (int r = 0; r < tabelle.zeilen; ++r) {
            x = 50;
            f.FettSetzen(r == 0 || r == tabelle.zeilen - 1);
            for (int c = 0; c < tabelle.spalten; ++c) {
                f.TextAusgeben(x + 10, y + 2, tabelle.Zelle(c, r));
                x = Kappen(int64_t{x} + 10 + Skaliert(tabelle.breiten[static_cast<size_t>(c)], faktor));
                f.Linie(x, y, x, y + lh);
            }
            f.Linie(50, y, 50, y + lh);
            f.Linie(50, y, x, y);
            y = Kappen(int64_t{y} + lh);
            if (y > f.SeitenHoehe() - 200) {
                f.Linie(50, y, x, y);
                f.NeueSeite();
                y = 200;
            }
        }
        f.Linie(50, y, x, y);

        f.FettSetzen(false);
        f.TextAusgeben(50, y + 2 * lh, fusszeile);

        begonnen = false;
        f.Beenden();
        f.AusrichtungSetzen(Ausrichtung::Hochformat);
    } catch (...) {
        // Leave the printer as every printout expects to find it; the first error is the one
        // the user sees.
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
