// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Druckbild.h"
#include "Version.h"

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

// The sizes that DruckPlanen works with, measured on the surface in the fonts they are
// printed in. Leaves the surface bold at its own size `groesse`.
DruckMasse Messen(Zeichenflaeche& f, int groesse, int messtextBildschirm) {
    DruckMasse m;
    m.seitenHoehe = f.SeitenHoehe();
    m.seitenBreite = f.SeitenBreite();
    f.FettSetzen(true);
    f.SchriftGroesseSetzen(kTitelSchrift);
    m.titelHoehe = f.TextHoehe("H");
    f.SchriftGroesseSetzen(groesse);
    // Without a screen width to compare with, the columns keep their screen widths.
    m.faktor = messtextBildschirm > 0 ? static_cast<double>(f.TextBreite(kMesstext)) / messtextBildschirm : 1.0;
    m.zeilenHoehe = f.TextHoehe("H");
    return m;
}

void Zeichnen(Zeichenflaeche& f, const DruckPlan& plan, int groesse) {
    for (size_t s = 0; s < plan.seiten.size(); ++s) {
        if (s > 0) f.NeueSeite();
        const DruckSeite& seite = plan.seiten[s];
        for (const DruckText& t : seite.texte) {
            f.FettSetzen(t.stil != DruckStil::Normal);
            f.SchriftGroesseSetzen(t.stil == DruckStil::Titel ? kTitelSchrift : groesse);
            f.TextAusgeben(t.x, t.y, t.text);
        }
        for (const DruckLinie& l : seite.linien) f.Linie(l.x1, l.y1, l.x2, l.y2);
    }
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
        // Measured only now, on the page in the orientation that was set.
        const DruckMasse masse = Messen(f, groesse, tabelle.messtextBreite);
        Zeichnen(f, DruckPlanen(masse, titel, tabelle, fusszeile), groesse);
        f.FettSetzen(false);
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
