// SPDX-License-Identifier: GPL-3.0-or-later
// Where the title, the ruled cells and the footer of a printed logbook table go on the page.
#include <algorithm>
#include <cmath>

#include "core/Druckbild.h"

namespace {

// A column on paper: its screen width scaled, cut to whole units. Hidden (or nonsense)
// widths print as the margin alone.
int Gedruckt(int bildschirm, double faktor) {
    const double w = std::trunc(std::max(bildschirm, 0) * faktor);
    return static_cast<int>(std::clamp(w, 0.0, 1e7));
}

std::vector<int> RechteRaender(const std::vector<int>& breiten, double faktor) {
    std::vector<int> rechts;
    int x = kRandLinks;
    for (int b : breiten) rechts.push_back(x += kZellAbstand + Gedruckt(b, faktor));
    return rechts;
}

// A table wider than the page would lose its last columns at the printable area's edge. Then
// the factor comes down just so far that the table ends at the edge, kept as far from it as
// the table's left side is from the other edge, so every column is printed, only narrower.
double PassenderFaktor(const std::vector<int>& breiten, double faktor, int seitenBreite) {
    const int rand = seitenBreite - kRandLinks;
    const std::vector<int> rechts = RechteRaender(breiten, faktor);
    if (rechts.empty() || rechts.back() <= rand) return faktor;
    double summe = 0;
    for (int b : breiten) summe += std::max(b, 0);
    if (summe <= 0) return faktor;
    const double platz = rand - kRandLinks - kZellAbstand * static_cast<double>(breiten.size());
    return std::max(platz / summe, 0.0);
}

}  // namespace

DruckPlan DruckPlanen(const DruckMasse& masse, const std::string& titel, const DruckTabelle& tabelle,
                      const std::string& fusszeile) {
    DruckPlan plan;
    std::vector<int> breiten(tabelle.breiten);
    breiten.resize(static_cast<size_t>(tabelle.spalten), 0);
    const double faktor = std::isfinite(masse.faktor) && masse.faktor >= 0 ? masse.faktor : 1.0;
    plan.faktor = PassenderFaktor(breiten, faktor, masse.seitenBreite);
    plan.rechts = RechteRaender(breiten, plan.faktor);
    const int ende = plan.rechts.empty() ? kRandLinks : plan.rechts.back();
    const int lh = masse.zeilenHoehe;
    const int unten = masse.seitenHoehe - kRandUnten;

    plan.seiten.emplace_back();
    int y = kRandOben;
    plan.seiten.back().texte.push_back({kRandLinks, y, titel, DruckStil::Titel});
    y += masse.titelHoehe;
    y += lh;  // one empty line between the title and the table

    for (int r = 0; r < tabelle.zeilen; ++r) {
        DruckSeite& seite = plan.seiten.back();
        const DruckStil stil = r == 0 || r == tabelle.zeilen - 1 ? DruckStil::Fett : DruckStil::Normal;
        int links = kRandLinks;
        for (int c = 0; c < tabelle.spalten; ++c) {
            const std::string& text = tabelle.Zelle(c, r);
            if (!text.empty()) seite.texte.push_back({links + kZellAbstand, y + kZeilenAbstand, text, stil});
            links = plan.rechts[static_cast<size_t>(c)];
            seite.linien.push_back({links, y, links, y + lh});  // the cell's right border
        }
        seite.linien.push_back({kRandLinks, y, kRandLinks, y + lh});
        seite.linien.push_back({kRandLinks, y, ende, y});
        y += lh;
        if (y > unten) {
            seite.linien.push_back({kRandLinks, y, ende, y});  // the bottom of the page's last row
            plan.seiten.emplace_back();
            y = kRandOben;
        }
    }
    DruckSeite& letzte = plan.seiten.back();
    letzte.linien.push_back({kRandLinks, y, ende, y});
    letzte.texte.push_back({kRandLinks, y + 2 * lh, fusszeile, DruckStil::Normal});
    return plan;
}
