// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of a printed logbook table, drawn on a surface that records every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Druckbild.h"

namespace {

struct Aufruf {
    enum Art { Ausrichtung_, Beginnen, NeueSeite, Beenden, Text, Linie } art;
    Aufruf(Art a, int ax1 = 0, int ay1 = 0, int ax2 = 0, int ay2 = 0) : art(a), x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    int groesse = 0;
    bool fett = false;
    Ausrichtung ausrichtung = Ausrichtung::Hochformat;
};

// Text is as many units per character (byte) as the font has points, bold adds nothing; a
// line is 2 units per point high.
class Aufzeichner : public Zeichenflaeche {
public:
    int seitenHoehe = 2400;
    int seitenBreite = 1670;  // a table 1570 wide between the margins
    int groesse = 10;
    bool fett = false;
    Ausrichtung ausrichtung = Ausrichtung::Hochformat;
    std::vector<Aufruf> aufrufe;
    Aufruf::Art fehlerBei = Aufruf::Text;
    bool fehlerAn = false;

    void Pruefen(Aufruf::Art a) {
        if (fehlerAn && fehlerBei == a) throw DruckFehler("Drucker aus");
    }
    void AusrichtungSetzen(Ausrichtung a) override {
        Pruefen(Aufruf::Ausrichtung_);
        ausrichtung = a;
        Aufruf r{Aufruf::Ausrichtung_};
        r.ausrichtung = a;
        aufrufe.push_back(r);
    }
    void Beginnen() override {
        Pruefen(Aufruf::Beginnen);
        aufrufe.push_back({Aufruf::Beginnen});
    }
    void NeueSeite() override {
        Pruefen(Aufruf::NeueSeite);
        aufrufe.push_back({Aufruf::NeueSeite});
    }
    void Beenden() override {
        aufrufe.push_back({Aufruf::Beenden});
        Pruefen(Aufruf::Beenden);
    }
    int SeitenHoehe() override { return seitenHoehe; }
    int SeitenBreite() override { return seitenBreite; }
    int SchriftGroesse() override { return groesse; }
    void SchriftGroesseSetzen(int p) override { groesse = p; }
    void FettSetzen(bool f) override { fett = f; }
    void TextAusgeben(int x, int y, const std::string& t) override {
        Pruefen(Aufruf::Text);
        Aufruf r{Aufruf::Text, x, y};
        r.text = t;
        r.groesse = groesse;
        r.fett = fett;
        aufrufe.push_back(r);
    }
    int TextBreite(const std::string& t) override { return static_cast<int>(t.size()) * groesse; }
    int TextHoehe(const std::string&) override { return 2 * groesse; }
    void Linie(int x1, int y1, int x2, int y2) override {
        Pruefen(Aufruf::Linie);
        aufrufe.push_back({Aufruf::Linie, x1, y1, x2, y2});
    }

    std::vector<Aufruf> Texte() const {
        std::vector<Aufruf> t;
        for (const auto& a : aufrufe)
            if (a.art == Aufruf::Text) t.push_back(a);
        return t;
    }
};

const std::vector<int> kMonatsBreiten{45, 120, 120, 70, 65, 85, 65, 85, 85};

// A table with `zeilen` rows: titles, entries "0001"..., an empty row and "ALLE".
DruckTabelle Tabelle(int zeilen, const std::vector<int>& breiten = kMonatsBreiten) {
    DruckTabelle t(zeilen, static_cast<int>(breiten.size()));
    t.breiten = breiten;
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < t.spalten; ++c) t.ZelleSetzen(c, r, "z" + std::to_string(r) + "s" + std::to_string(c));
    return t;
}

// Title at 200 (height 48 at 24 points), then LH = 20 + 2 + 2 and one empty line: the first
// row at 272.
constexpr int kLH = 24;
constexpr int kErsteZeile = 200 + 48 + kLH;

// The right borders of the columns when 1570 units are shared out in proportion to `breiten`,
// the last column taking what rounding leaves.
std::vector<int> AnteiligeRaender(const std::vector<int>& breiten, int platz = 1570) {
    int summe = 0;
    for (int b : breiten) summe += b;
    std::vector<int> rechts;
    int x = 50;
    for (size_t c = 0; c < breiten.size(); ++c) {
        const int w = c + 1 == breiten.size() ? 50 + platz - x : platz * breiten[c] / summe;
        rechts.push_back(x += w);
    }
    return rechts;
}

// One printed row: its top, the x of its vertical lines left to right, and its texts.
struct GedruckteZeile {
    int y = 0;
    std::vector<int> linien;
    std::vector<Aufruf> texte;
};

// The rows of the printout, page by page, read back from the recorded calls.
std::vector<std::vector<GedruckteZeile>> Seiten(const Aufzeichner& f, int lh) {
    std::vector<std::vector<GedruckteZeile>> seiten(1);
    for (const Aufruf& a : f.aufrufe) {
        if (a.art == Aufruf::NeueSeite) seiten.emplace_back();
        auto& zeilen = seiten.back();
        if (a.art == Aufruf::Linie && a.x1 == a.x2 && a.y2 == a.y1 + lh) {
            if (zeilen.empty() || zeilen.back().y != a.y1) zeilen.push_back({a.y1, {}, {}});
            zeilen.back().linien.push_back(a.x1);
        }
    }
    // Texts of cells: 2 below a row's top.
    size_t seite = 0;
    for (const Aufruf& a : f.aufrufe) {
        if (a.art == Aufruf::NeueSeite) ++seite;
        if (a.art != Aufruf::Text) continue;
        for (auto& z : seiten[seite])
            if (a.y1 == z.y + 2) z.texte.push_back(a);
    }
    for (auto& s : seiten)
        for (auto& z : s) std::sort(z.linien.begin(), z.linien.end());
    return seiten;
}

// Every cell's text lies inside its column, 10 units clear of both borders.
void TexteInIhrenSpalten(Aufzeichner& f, int lh) {
    for (const auto& seite : Seiten(f, lh))
        for (const auto& z : seite) {
            ASSERT_FALSE(z.linien.empty());
            ASSERT_EQ(z.texte.size() + 1, z.linien.size()) << "row at " << z.y;
            for (size_t c = 0; c < z.texte.size(); ++c) {
                const Aufruf& t = z.texte[c];
                f.SchriftGroesseSetzen(t.groesse);
                EXPECT_GE(t.x1, z.linien[c] + 10) << t.text;
                EXPECT_LE(t.x1 + f.TextBreite(t.text), z.linien[c + 1] - 10) << t.text;
            }
        }
}

}  // namespace

TEST(TabelleDruckenTest, SpaltenTeilenDieSeitenbreiteImVerhaeltnisDerBildschirmbreiten) {
    Aufzeichner f;
    TabelleDrucken(f, "Titel", Tabelle(3), "Fuss");

    // Right borders of the first row, then its left and top border.
    const std::vector<int> rechts = AnteiligeRaender(kMonatsBreiten);
    ASSERT_EQ(rechts.back(), 1620);

    std::vector<Aufruf> linien;
    for (const auto& a : f.aufrufe)
        if (a.art == Aufruf::Linie) linien.push_back(a);
    ASSERT_GE(linien.size(), 11u);
    for (size_t c = 0; c < 9; ++c) {
        EXPECT_EQ(linien[c].x1, rechts[c]);
        EXPECT_EQ(linien[c].x2, rechts[c]);
        EXPECT_EQ(linien[c].y1, kErsteZeile);
        EXPECT_EQ(linien[c].y2, kErsteZeile + kLH);
    }
    EXPECT_EQ(linien[9].x1, 50);
    EXPECT_EQ(linien[9].y2, kErsteZeile + kLH);
    EXPECT_EQ(linien[10].x2, 1620);
    EXPECT_EQ(linien[10].y1, kErsteZeile);

    // The bottom line of the last row and the footer two lines below it.
    const int unten = kErsteZeile + 3 * kLH;
    const Aufruf& letzteLinie = linien.back();
    EXPECT_EQ(letzteLinie.x1, 50);
    EXPECT_EQ(letzteLinie.x2, 1620);
    EXPECT_EQ(letzteLinie.y1, unten);
    const auto texte = f.Texte();
    EXPECT_EQ(texte.back().text, "Fuss");
    EXPECT_EQ(texte.back().x1, 50);
    EXPECT_EQ(texte.back().y1, unten + 2 * kLH);

    // Cells: 10 right of their left border, 2 below the row's top.
    EXPECT_EQ(texte[1].text, "z0s0");
    EXPECT_EQ(texte[1].x1, 60);
    EXPECT_EQ(texte[1].y1, kErsteZeile + 2);
    EXPECT_EQ(texte[2].text, "z0s1");
    EXPECT_EQ(texte[2].x1, rechts[0] + 10);
}

TEST(TabelleDruckenTest, TitelUndSummenzeileFettDerRestNormal) {
    Aufzeichner f;
    TabelleDrucken(f, "Übersicht", Tabelle(5), "Fuss");
    const auto texte = f.Texte();
    ASSERT_EQ(texte.size(), 1u + 5 * 9 + 1);

    EXPECT_EQ(texte[0].text, "Übersicht");
    EXPECT_EQ(texte[0].x1, 50);
    EXPECT_EQ(texte[0].y1, 200);
    EXPECT_EQ(texte[0].groesse, 24);
    EXPECT_TRUE(texte[0].fett);

    for (size_t i = 1; i + 1 < texte.size(); ++i) {
        const int zeile = static_cast<int>(i - 1) / 9;
        EXPECT_EQ(texte[i].groesse, 10) << texte[i].text;
        EXPECT_EQ(texte[i].fett, zeile == 0 || zeile == 4) << texte[i].text;
    }
    EXPECT_FALSE(texte.back().fett);
    EXPECT_EQ(texte.back().groesse, 10);

    // The printer is left as every printout expects it.
    EXPECT_EQ(f.groesse, 10);
    EXPECT_FALSE(f.fett);
}

TEST(TabelleDruckenTest, QuerformatNurFuerDasDokument) {
    Aufzeichner f;
    f.ausrichtung = Ausrichtung::Querformat;
    TabelleDrucken(f, "T", Tabelle(3), "F");
    ASSERT_GE(f.aufrufe.size(), 4u);
    EXPECT_EQ(f.aufrufe[0].art, Aufruf::Ausrichtung_);
    EXPECT_EQ(f.aufrufe[0].ausrichtung, Ausrichtung::Querformat);
    EXPECT_EQ(f.aufrufe[1].art, Aufruf::Beginnen);
    const auto n = f.aufrufe.size();
    EXPECT_EQ(f.aufrufe[n - 2].art, Aufruf::Beenden);
    EXPECT_EQ(f.aufrufe[n - 1].art, Aufruf::Ausrichtung_);
    EXPECT_EQ(f.ausrichtung, Ausrichtung::Hochformat);
}

// Pages of 1000 units: rows may reach down to 800. Every page after the first starts with the
// column titles at 200; every entry is printed once, in order; nothing lies below 800.
TEST(TabelleDruckenTest, LangeTabelleFolgeseitenMitSpaltentitelnUndNichtsUnterDemRand) {
    Aufzeichner f;
    f.seitenHoehe = 1000;
    const int zeilen = 63;  // titles, 60 entries, empty row, totals
    TabelleDrucken(f, "T", Tabelle(zeilen), "Fuss");

    const auto seiten = Seiten(f, kLH);
    ASSERT_GE(seiten.size(), 3u);
    std::vector<std::string> eintraege;
    for (size_t s = 0; s < seiten.size(); ++s) {
        ASSERT_FALSE(seiten[s].empty()) << "page " << s + 1;
        const auto& erste = seiten[s].front();
        EXPECT_EQ(erste.y, s == 0 ? kErsteZeile : 200) << "page " << s + 1;
        ASSERT_EQ(erste.texte.size(), 9u);
        EXPECT_EQ(erste.texte[0].text, "z0s0") << "page " << s + 1;
        EXPECT_TRUE(erste.texte[0].fett);
        ASSERT_GE(seiten[s].size(), 2u) << "a page with column titles only: " << s + 1;
        for (size_t z = 1; z < seiten[s].size(); ++z) {
            eintraege.push_back(seiten[s][z].texte.at(0).text);
            EXPECT_LE(seiten[s][z].y + kLH, 800) << "page " << s + 1;
        }
    }
    ASSERT_EQ(eintraege.size(), static_cast<size_t>(zeilen - 1));
    for (int r = 1; r < zeilen; ++r) EXPECT_EQ(eintraege[static_cast<size_t>(r - 1)], "z" + std::to_string(r) + "s0");

    // Before every new page the bottom line of its last row; the title only on the first page.
    size_t seite = 0;
    for (size_t i = 0; i < f.aufrufe.size(); ++i) {
        if (f.aufrufe[i].art == Aufruf::NeueSeite) {
            ++seite;
            const Aufruf& abschluss = f.aufrufe[i - 1];
            EXPECT_EQ(abschluss.art, Aufruf::Linie);
            EXPECT_EQ(abschluss.y1, abschluss.y2);
            EXPECT_EQ(abschluss.x1, 50);
            EXPECT_EQ(abschluss.x2, 1620);
            EXPECT_EQ(abschluss.y1, seiten[seite - 1].back().y + kLH);
        }
        if (seite > 0) {
            EXPECT_NE(f.aufrufe[i].text, "T");
        }
    }
    // The footer under the last row, on its page, above the bottom margin.
    const Aufruf fuss = f.Texte().back();
    EXPECT_EQ(fuss.text, "Fuss");
    EXPECT_EQ(fuss.y1, seiten.back().back().y + kLH + 2 * kLH);
    EXPECT_LE(fuss.y1 + 20, 800);
}

// With a page of 530 units rows may reach down to 330: one entry fits under the titles of
// page 1 (272..320), three on a following page (224..296). The totals row needs room for the
// footer under it as well, so it goes to a page of its own, under the column titles.
TEST(TabelleDruckenTest, SummenzeileNimmtDieFusszeileMitAufIhreSeite) {
    Aufzeichner f;
    f.seitenHoehe = 530;
    TabelleDrucken(f, "T", Tabelle(7), "Fuss");
    const auto seiten = Seiten(f, kLH);
    ASSERT_EQ(seiten.size(), 3u);
    ASSERT_EQ(seiten[0].size(), 2u);
    ASSERT_EQ(seiten[1].size(), 5u);
    ASSERT_EQ(seiten[2].size(), 2u);
    EXPECT_EQ(seiten[1][1].texte[0].text, "z2s0");
    EXPECT_EQ(seiten[1][1].y, 224);
    EXPECT_EQ(seiten[2][0].texte[0].text, "z0s0");
    EXPECT_EQ(seiten[2][1].texte[0].text, "z6s0");
    EXPECT_TRUE(seiten[2][1].texte[0].fett);

    const size_t n = f.aufrufe.size();
    ASSERT_GE(n, 4u);
    EXPECT_EQ(f.aufrufe[n - 4].art, Aufruf::Linie);
    EXPECT_EQ(f.aufrufe[n - 4].y1, 248);
    EXPECT_EQ(f.aufrufe[n - 3].art, Aufruf::Text);
    EXPECT_EQ(f.aufrufe[n - 3].text, "Fuss");
    EXPECT_EQ(f.aufrufe[n - 3].y1, 248 + 2 * kLH);
    EXPECT_EQ(f.aufrufe[n - 2].art, Aufruf::Beenden);
    EXPECT_EQ(f.aufrufe[n - 1].art, Aufruf::Ausrichtung_);
}

TEST(TabelleDruckenTest, BreitereSpalteWirdAnteiligBreiterGedruckt) {
    Aufzeichner f;
    TabelleDrucken(f, "T", Tabelle(3, {45, 240}), "F");
    const std::vector<int> rechts = AnteiligeRaender({45, 240});
    const auto texte = f.Texte();
    EXPECT_EQ(texte[2].x1, rechts[0] + 10);
    ASSERT_EQ(f.aufrufe[6].art, Aufruf::Linie);
    EXPECT_EQ(f.aufrufe[6].x1, 1620);
    // 45 : 240 on the screen, the same within a unit on paper.
    EXPECT_NEAR(rechts[0] - 50, 1570.0 * 45 / 285, 1.0);
    EXPECT_NEAR(rechts[1] - rechts[0], 1570.0 * 240 / 285, 1.0);
}

TEST(TabelleDruckenTest, SehrBreiteSpaltenEndenAmRechtenRandDerSeite) {
    Aufzeichner f;
    TabelleDrucken(f, "T", Tabelle(3, {45, 20000, 20000}), "F");
    int vorher = 0;
    for (const auto& a : f.aufrufe)
        if (a.art == Aufruf::Linie && a.x1 == a.x2 && a.x1 != 50 && a.y1 == kErsteZeile) {
            EXPECT_GT(a.x1, vorher);
            vorher = a.x1;
        }
    EXPECT_EQ(vorher, 1620);
    for (const auto& a : f.aufrufe)
        if (a.art == Aufruf::Linie) {
            EXPECT_LE(std::max(a.x1, a.x2), 1620);
        }
    TexteInIhrenSpalten(f, kLH);
}

namespace {

// The column titles and the widest texts the two logbook tables hold.
struct Spalte {
    const char* titel;
    const char* breitester;
    int bildschirm;
};
const std::vector<Spalte> kPrivatSpalten{
    {"Eintrag", "0001", 45},
    {"Startdatum- /Zeit", "24.12.1996 13:45:10", 120},
    {"Stopdatum- /Zeit", "***  Abbruch!!  ***", 120},
    {"Verb.Dauer", "-596523:14:07", 70},
    {"Einheiten", "-2147483648", 65},
    {"Telefonkosten", "-21474836,48 DM", 85},
    {"Onlinezeit", "596523:14:07", 65},
    {"Onlinekosten", "0000,00 DM", 85},
    {"Gesamtkosten", "-21474836,48 DM", 85},
    {"Bemerkungen", "Urlaubsplanung mit der ganzen Familie im Sommer 97", 100},
};

DruckTabelle SpaltenTabelle(const std::vector<Spalte>& spalten) {
    DruckTabelle t(4, static_cast<int>(spalten.size()));
    for (size_t c = 0; c < spalten.size(); ++c) {
        const int s = static_cast<int>(c);
        t.breiten[c] = spalten[c].bildschirm;
        t.ZelleSetzen(s, 0, spalten[c].titel);
        t.ZelleSetzen(s, 1, spalten[c].breitester);
        t.ZelleSetzen(s, 3, s == 0 ? "ALLE" : spalten[c].breitester);
    }
    return t;
}

}  // namespace

// A4 at 300 units to the inch, landscape and portrait, and a page so narrow that the font
// has to shrink: every title and every widest text fits into its column, and the table spans
// the page between its margins.
TEST(DruckEinteilungTest, KeinTitelUndKeinBreitesterWertBreiterAlsSeineSpalte) {
    struct Seite {
        int breite;
        int schrift9, schrift10;  // the size the table of 9 and of 10 columns is printed in
    };
    const Seite seiten[] = {{3408, 10, 10}, {2380, 10, 10}, {1700, 10, 8}, {1400, 9, 6}};
    for (size_t n : {size_t{9}, size_t{10}}) {
        const std::vector<Spalte> spalten(kPrivatSpalten.begin(), kPrivatSpalten.begin() + static_cast<long>(n));
        const DruckTabelle t = SpaltenTabelle(spalten);
        for (const Seite& seite : seiten) {
            Aufzeichner f;
            f.seitenBreite = seite.breite;
            const DruckEinteilung e = DruckEinteilen(f, "T", t);
            EXPECT_EQ(f.groesse, 10);
            EXPECT_EQ(e.schrift, n == 9 ? seite.schrift9 : seite.schrift10) << seite.breite;
            ASSERT_EQ(e.breiten.size(), n);
            int summe = 0;
            for (size_t c = 0; c < n; ++c) {
                summe += e.breiten[c];
                f.SchriftGroesseSetzen(e.schrift);
                for (const char* text : {spalten[c].titel, spalten[c].breitester})
                    EXPECT_LE(f.TextBreite(text) + 20, e.breiten[c])
                        << seite.breite << " column " << c << " \"" << text << "\"";
            }
            EXPECT_EQ(summe, seite.breite - 100) << seite.breite;
        }
    }
}

TEST(DruckEinteilungTest, GedruckteTexteStehenInIhrenSpalten) {
    for (int breite : {3408, 2380, 1700, 1400}) {
        Aufzeichner f;
        f.seitenBreite = breite;
        TabelleDrucken(f, "T", SpaltenTabelle(kPrivatSpalten), "F");
        int schrift = 0;
        for (const auto& t : f.Texte())
            if (t.text == "Eintrag") schrift = t.groesse;
        TexteInIhrenSpalten(f, 2 * schrift + 4);
        for (const auto& t : f.Texte()) EXPECT_EQ(t.text.find("…"), std::string::npos) << t.text;
    }
}

// Narrower than the table at the smallest font: the widest columns are cut to one width and
// their texts shortened, but still nothing crosses a border or the page's edge.
TEST(DruckEinteilungTest, ZuSchmaleSeiteKuerztDieBreitestenTexte) {
    Aufzeichner f;
    f.seitenBreite = 700;
    TabelleDrucken(f, "T", SpaltenTabelle(kPrivatSpalten), "F");
    TexteInIhrenSpalten(f, 2 * 6 + 4);
    bool gekuerzt = false;
    for (const auto& t : f.Texte()) gekuerzt |= t.text.find("…") != std::string::npos;
    EXPECT_TRUE(gekuerzt);
    for (const auto& a : f.aufrufe)
        if (a.art == Aufruf::Linie) {
            EXPECT_LE(std::max(a.x1, a.x2), 650);
        }
}

TEST(DruckEinteilungTest, LangerTitelWirdKleinerUndUmgebrochen) {
    Aufzeichner f;
    f.seitenBreite = 1100;  // 1000 between the margins
    const std::string name(150, 'x');
    const DruckEinteilung e = DruckEinteilen(f, "Logbuch \"" + name + "\"", Tabelle(3));
    // At the table's 10 points 100 characters fit on a line: the name is split between them.
    EXPECT_EQ(e.titelSchrift, 10);
    EXPECT_EQ(e.titelZeilen, (std::vector<std::string>{"Logbuch", "\"" + name.substr(0, 99),
                                                        name.substr(99) + "\""}));

    const DruckEinteilung kurz = DruckEinteilen(f, "Übersicht der monatl. Verbindungen", Tabelle(3));
    EXPECT_EQ(kurz.titelSchrift, 24);
    EXPECT_EQ(kurz.titelZeilen, std::vector<std::string>{"Übersicht der monatl. Verbindungen"});
}

TEST(TabelleDruckenTest, FehlerBeendetDasDokumentUndStelltHochformatHer) {
    struct Fall {
        Aufruf::Art bei;
        bool dokumentBeendet;
    };
    const Fall faelle[] = {{Aufruf::Beginnen, false},
                           {Aufruf::Text, true},
                           {Aufruf::NeueSeite, true},
                           {Aufruf::Beenden, true}};
    for (const Fall& fall : faelle) {
        Aufzeichner f;
        f.seitenHoehe = 530;
        f.fehlerBei = fall.bei;
        f.fehlerAn = true;
        EXPECT_THROW(TabelleDrucken(f, "T", Tabelle(7), "F"), DruckFehler);
        int beendet = 0;
        for (const auto& a : f.aufrufe) beendet += a.art == Aufruf::Beenden;
        EXPECT_EQ(beendet, fall.dokumentBeendet ? 1 : 0) << static_cast<int>(fall.bei);
        EXPECT_EQ(f.ausrichtung, Ausrichtung::Hochformat) << static_cast<int>(fall.bei);
        EXPECT_EQ(f.aufrufe.back().art, Aufruf::Ausrichtung_);
        EXPECT_EQ(f.groesse, 10);
        EXPECT_FALSE(f.fett);
    }
}

TEST(TabelleDruckenTest, Fusszeile) {
    EXPECT_EQ(DruckFusszeile("24.12.1996 13:45:10"), "gedruckt am 24.12.1996 13:45:10 mit AOL-Kostrix V 1.2");
}
