// SPDX-License-Identifier: GPL-3.0-or-later
// The printed page of a logbook table, drawn on a surface that records every text and line
// with its position and page.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/Druckbild.h"

namespace {

struct Text {
    int seite, x, y;
    std::string text;
    int groesse;
    bool fett;
};

struct Strich {
    int seite, x1, y1, x2, y2;
    bool operator==(const Strich&) const = default;
};

enum class Schritt { Quer, Hoch, Beginnen, NeueSeite, Beenden };

// Text is as many units per byte as the font has points, bold adds nothing; "H" is 2 units
// per point high. So kMesstext is 140 units wide at 10 points, and LH is 20.
class Aufzeichner : public Zeichenflaeche {
public:
    int seitenHoehe = 2400;
    int seitenBreite = 3000;
    int groesse = 10;
    bool fett = false;
    Ausrichtung ausrichtung = Ausrichtung::Hochformat;
    int seite = 0;
    std::vector<Text> texte;
    std::vector<Strich> linien;
    std::vector<Schritt> schritte;
    std::optional<Schritt> fehlerBei;  // this step throws
    bool textFehler = false;           // every text throws

    void Pruefen(Schritt s) {
        if (fehlerBei == s) throw DruckFehler("Drucker aus");
    }
    void AusrichtungSetzen(Ausrichtung a) override {
        const Schritt s = a == Ausrichtung::Querformat ? Schritt::Quer : Schritt::Hoch;
        Pruefen(s);
        ausrichtung = a;
        schritte.push_back(s);
    }
    void Beginnen() override {
        Pruefen(Schritt::Beginnen);
        schritte.push_back(Schritt::Beginnen);
    }
    void NeueSeite() override {
        Pruefen(Schritt::NeueSeite);
        schritte.push_back(Schritt::NeueSeite);
        ++seite;
    }
    void Beenden() override {
        schritte.push_back(Schritt::Beenden);
        Pruefen(Schritt::Beenden);
    }
    int SeitenHoehe() override { return seitenHoehe; }
    int SeitenBreite() override { return seitenBreite; }
    int SchriftGroesse() override { return groesse; }
    void SchriftGroesseSetzen(int p) override { groesse = p; }
    void FettSetzen(bool f) override { fett = f; }
    void TextAusgeben(int x, int y, const std::string& t) override {
        if (textFehler) throw DruckFehler("Drucker aus");
        texte.push_back({seite, x, y, t, groesse, fett});
    }
    int TextBreite(const std::string& t) override { return static_cast<int>(t.size()) * groesse; }
    int TextHoehe(const std::string&) override { return 2 * groesse; }
    void Linie(int x1, int y1, int x2, int y2) override { linien.push_back({seite, x1, y1, x2, y2}); }

    const Text* Finde(const std::string& t) const {
        for (const Text& x : texte)
            if (x.text == t) return &x;
        return nullptr;
    }
    // The tops of the rows on a page, from their left borders.
    std::vector<int> Zeilen(int s) const {
        std::vector<int> y;
        for (const auto& l : linien)
            if (l.seite == s && l.x1 == 50 && l.x2 == 50) y.push_back(l.y1);
        return y;
    }
    // The right borders of the row at `y` on page `s`.
    std::vector<int> Raender(int s, int y) const {
        std::vector<int> x;
        for (const auto& l : linien)
            if (l.seite == s && l.x1 == l.x2 && l.x1 != 50 && l.y1 == y) x.push_back(l.x1);
        return x;
    }
};

const std::vector<int> kMonatsBreiten{45, 120, 120, 70, 65, 85, 65, 85, 85};
// kMesstext at 10 points on paper against 70 pixels on the screen: F = 2.
constexpr int kMesstextBildschirm = 70;
constexpr int kLH = 20;
constexpr int kErsteZeile = 200 + 48 + kLH;  // under the title (48 high at 24 points) and one empty line

// A table with `zeilen` rows: titles "T0".., entries "z1s0".., an empty row and "ALLE".
DruckTabelle Tabelle(int zeilen, const std::vector<int>& breiten = kMonatsBreiten) {
    DruckTabelle t(zeilen, static_cast<int>(breiten.size()));
    t.breiten = breiten;
    t.messtextBreite = kMesstextBildschirm;
    for (int c = 0; c < t.spalten; ++c) t.ZelleSetzen(c, 0, "T" + std::to_string(c));
    for (int r = 1; r + 2 < zeilen; ++r)
        for (int c = 0; c < t.spalten; ++c) t.ZelleSetzen(c, r, "z" + std::to_string(r) + "s" + std::to_string(c));
    if (zeilen >= 2) t.ZelleSetzen(0, zeilen - 1, "ALLE");
    return t;
}

}  // namespace

// With F = 2 every column is 10 + twice its screen width: the nine columns of the monthly
// table end at 50 + 9 × 10 + 2 × 740 = 1620.
TEST(TabelleDruckenTest, MonatstabelleMitFaktorZweiEndetBei1620) {
    Aufzeichner f;
    TabelleDrucken(f, "Titel", Tabelle(4), "Fuss");
    const std::vector<int> rechts{150, 400, 650, 800, 940, 1120, 1260, 1440, 1620};
    for (int y : f.Zeilen(0)) EXPECT_EQ(f.Raender(0, y), rechts) << y;

    // Every row: its left border, its top border across the table, each LH high.
    const std::vector<int> tops{kErsteZeile, kErsteZeile + kLH, kErsteZeile + 2 * kLH, kErsteZeile + 3 * kLH};
    EXPECT_EQ(f.Zeilen(0), tops);
    for (int y : tops) {
        EXPECT_NE(std::find(f.linien.begin(), f.linien.end(), Strich{0, 50, y, 1620, y}), f.linien.end()) << y;
        EXPECT_NE(std::find(f.linien.begin(), f.linien.end(), Strich{0, 50, y, 50, y + kLH}), f.linien.end()) << y;
    }
    // The texts: 10 right of the cell's left border, 2 below the row's top.
    const Text* t0 = f.Finde("T0");
    const Text* t1 = f.Finde("T1");
    const Text* z = f.Finde("z1s8");
    ASSERT_TRUE(t0 && t1 && z);
    EXPECT_EQ(std::pair(t0->x, t0->y), std::pair(60, kErsteZeile + 2));
    EXPECT_EQ(std::pair(t1->x, t1->y), std::pair(160, kErsteZeile + 2));
    EXPECT_EQ(std::pair(z->x, z->y), std::pair(1450, kErsteZeile + kLH + 2));

    // The bottom line of the last row, then the footer two lines under it.
    const int unten = kErsteZeile + 4 * kLH;
    EXPECT_EQ(f.linien.back(), (Strich{0, 50, unten, 1620, unten}));
    const Text& fuss = f.texte.back();
    EXPECT_EQ(fuss.text, "Fuss");
    EXPECT_EQ(std::pair(fuss.x, fuss.y), std::pair(50, unten + 2 * kLH));
}

TEST(TabelleDruckenTest, TitelGrossUndFettSpaltentitelUndSummenzeileFettFusszeileNormal) {
    Aufzeichner f;
    TabelleDrucken(f, "Übersicht der monatl. Verbindungen", Tabelle(5), "Fuss");
    const Text& titel = f.texte.front();
    EXPECT_EQ(titel.text, "Übersicht der monatl. Verbindungen");
    EXPECT_EQ(std::tuple(titel.x, titel.y, titel.groesse, titel.fett), std::tuple(50, 200, 24, true));
    for (const Text& t : f.texte) {
        if (&t == &titel) continue;
        EXPECT_EQ(t.groesse, 10) << t.text;
        const bool fett = t.text[0] == 'T' || t.text == "ALLE";
        EXPECT_EQ(t.fett, fett) << t.text;
    }
    EXPECT_EQ(f.texte.back().text, "Fuss");
    // The printer is left as every printout expects it.
    EXPECT_EQ(f.groesse, 10);
    EXPECT_FALSE(f.fett);
}

TEST(TabelleDruckenTest, LeeresLogbuchDreiLinierteZeilen) {
    Aufzeichner f;
    TabelleDrucken(f, "T", Tabelle(3), "Fuss");
    EXPECT_EQ(f.Zeilen(0), (std::vector<int>{kErsteZeile, kErsteZeile + kLH, kErsteZeile + 2 * kLH}));
    for (int y : f.Zeilen(0)) EXPECT_EQ(f.Raender(0, y).size(), 9u) << y;
    // The empty row holds no text; titles and totals are bold.
    std::vector<std::string> gedruckt;
    for (const Text& t : f.texte) gedruckt.push_back(t.text);
    EXPECT_EQ(gedruckt, (std::vector<std::string>{"T", "T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8",
                                                  "ALLE", "Fuss"}));
    EXPECT_TRUE(f.Finde("ALLE")->fett);
    EXPECT_EQ(f.Finde("ALLE")->y, kErsteZeile + 2 * kLH + 2);
    EXPECT_EQ(f.Finde("Fuss")->y, kErsteZeile + 3 * kLH + 2 * kLH);
    EXPECT_EQ(f.seite, 0);
}

// Pages of 1000 units: a new page begins after the first row whose bottom lies below 800.
// Page 1: rows at 268..788 (27 rows, the last ending at 808); later pages rows at 200..800
// (31 rows, the last ending at 820). Later pages carry neither the title nor the column titles.
TEST(TabelleDruckenTest, SeitenumbruchNachDerErstenZeileUnterDerSchwelle) {
    Aufzeichner f;
    f.seitenHoehe = 1000;
    const int zeilen = 70;  // titles, 67 entries, empty row, totals
    TabelleDrucken(f, "T", Tabelle(zeilen), "Fuss");
    ASSERT_EQ(f.seite, 2);
    const std::vector<int> erste = f.Zeilen(0), zweite = f.Zeilen(1), dritte = f.Zeilen(2);
    ASSERT_EQ(erste.size(), 27u);
    ASSERT_EQ(zweite.size(), 31u);
    ASSERT_EQ(dritte.size(), 12u);
    EXPECT_EQ(erste.front(), kErsteZeile);
    EXPECT_EQ(erste.back(), 788);
    EXPECT_EQ(zweite.front(), 200);
    EXPECT_EQ(zweite.back(), 800);
    EXPECT_EQ(dritte.front(), 200);

    // Before each new page the bottom line of its last row.
    auto hatLinie = [&](const Strich& l) { return std::find(f.linien.begin(), f.linien.end(), l) != f.linien.end(); };
    EXPECT_TRUE(hatLinie({0, 50, 808, 1620, 808}));
    EXPECT_TRUE(hatLinie({1, 50, 820, 1620, 820}));
    // Row 27 (entry z27) opens page 2, without title or column titles above it.
    EXPECT_EQ(f.Finde("z26s0")->seite, 0);
    EXPECT_EQ(f.Finde("z27s0")->seite, 1);
    EXPECT_EQ(f.Finde("z27s0")->y, 202);
    for (const Text& t : f.texte)
        if (t.seite > 0) {
            EXPECT_NE(t.text, "T") << t.seite;
            EXPECT_NE(t.text[0], 'T') << t.text;
        }
    EXPECT_EQ(f.Finde("ALLE")->seite, 2);
    const Text& fuss = f.texte.back();
    EXPECT_EQ(std::tuple(fuss.text, fuss.seite, fuss.y), std::tuple(std::string("Fuss"), 2, 200 + 12 * kLH + 2 * kLH));
}

// 27 rows end at 808. Past the threshold the last page holds only the closing bottom line at
// 200 and the footer two lines below it; on the threshold nothing moves.
TEST(TabelleDruckenTest, LetzteZeileKnappUeberDerSchwelle) {
    struct Fall {
        int seitenHoehe;
        int seiten;
        Strich schluss;
        int fussY;
    };
    const Fall faelle[] = {{1000, 2, {1, 50, 200, 1620, 200}, 240}, {1008, 1, {0, 50, 808, 1620, 808}, 848}};
    for (const Fall& fall : faelle) {
        Aufzeichner f;
        f.seitenHoehe = fall.seitenHoehe;
        TabelleDrucken(f, "T", Tabelle(27), "Fuss");
        EXPECT_EQ(f.seite + 1, fall.seiten) << fall.seitenHoehe;
        EXPECT_EQ(f.linien.back(), fall.schluss) << fall.seitenHoehe;
        EXPECT_EQ(std::pair(f.texte.back().seite, f.texte.back().y), std::pair(fall.seiten - 1, fall.fussY));
        if (fall.seiten == 2) {
            int aufSeite2 = 0;
            for (const auto& l : f.linien) aufSeite2 += l.seite == 1;
            EXPECT_EQ(aufSeite2, 1);
            int texte2 = 0;
            for (const auto& t : f.texte) texte2 += t.seite == 1;
            EXPECT_EQ(texte2, 1);
        }
    }
}

// Column 1 dragged from 120 to 240 pixels is printed 10 + 480 wide; the others keep theirs.
TEST(TabelleDruckenTest, BreitereSpalteWirdAnteiligBreiterGedruckt) {
    std::vector<int> breiten = kMonatsBreiten;
    breiten[1] = 240;
    Aufzeichner f;
    TabelleDrucken(f, "T", Tabelle(3, breiten), "F");
    EXPECT_EQ(f.Raender(0, kErsteZeile), (std::vector<int>{150, 640, 890, 1040, 1180, 1360, 1500, 1680, 1860}));
}

// The table on a page too narrow for it at F = 2 (1620 against a right edge 50 inside the page):
// F comes down until the last column ends at that edge, and every column is printed.
TEST(TabelleDruckenTest, ZuBreiteTabelleEndetAmRechtenRand) {
    for (int breite : {1200, 1669}) {
        Aufzeichner f;
        f.seitenBreite = breite;
        TabelleDrucken(f, "T", Tabelle(3), "F");
        const std::vector<int> rechts = f.Raender(0, kErsteZeile);
        ASSERT_EQ(rechts.size(), 9u);
        const int rand = breite - 50;
        EXPECT_LE(rechts.back(), rand) << breite;
        EXPECT_GT(rechts.back(), rand - 9) << breite;  // each column loses less than a unit to truncation
        for (const auto& l : f.linien) EXPECT_LE(std::max(l.x1, l.x2), rand);
        // Proportions kept: column 1 (120 px) is still 120/45 as wide as column 0, margins aside.
        EXPECT_NEAR((rechts[1] - rechts[0] - 10) * 45.0 / 120.0, rechts[0] - 50 - 10, 1.0) << breite;
        const Text* letzte = f.Finde("T8");
        ASSERT_NE(letzte, nullptr);
        EXPECT_EQ(letzte->x, rechts[7] + 10);
    }
    Aufzeichner passt;
    passt.seitenBreite = 1670;
    TabelleDrucken(passt, "T", Tabelle(3), "F");
    EXPECT_EQ(passt.Raender(0, kErsteZeile).back(), 1620);  // fits: nothing changes
}

TEST(DruckPlanenTest, BreitenWerdenAbgeschnitten) {
    DruckMasse m;
    m.faktor = 1.37;
    m.titelHoehe = 30;
    m.zeilenHoehe = 15;
    m.seitenHoehe = 2000;
    m.seitenBreite = 5000;
    DruckTabelle t(3, 3);
    t.breiten = {45, 121, 0};
    const DruckPlan p = DruckPlanen(m, "T", t, "F");
    // 45 × 1.37 = 61.65, 121 × 1.37 = 165.77: 10 + 61, 10 + 165, 10 + 0.
    EXPECT_EQ(p.rechts, (std::vector<int>{121, 296, 306}));
    EXPECT_DOUBLE_EQ(p.faktor, 1.37);
    ASSERT_EQ(p.seiten.size(), 1u);
    EXPECT_EQ(p.seiten[0].linien.front().y1, 200 + 30 + 15);
}

// Without the screen width of kMesstext the columns keep their screen widths (F = 1).
TEST(TabelleDruckenTest, OhneBildschirmmassBleibtFaktorEins) {
    DruckTabelle t = Tabelle(3, {45, 120});
    t.messtextBreite = 0;
    Aufzeichner f;
    TabelleDrucken(f, "T", t, "F");
    EXPECT_EQ(f.Raender(0, kErsteZeile), (std::vector<int>{105, 235}));
}

// A long logbook name: the title stays 24 points on one line.
TEST(TabelleDruckenTest, LangerTitelBleibtEineZeileIn24Punkten) {
    Aufzeichner f;
    f.seitenBreite = 1100;
    const std::string titel = "Übersicht aller Verbindungen im Logbuch \"" + std::string(150, 'x') + "\"";
    TabelleDrucken(f, titel, Tabelle(3), "F");
    ASSERT_EQ(f.texte.front().text, titel);
    EXPECT_EQ(f.texte.front().groesse, 24);
    EXPECT_EQ(f.Zeilen(0).front(), kErsteZeile);
}

TEST(TabelleDruckenTest, QuerformatNurFuerDasDokument) {
    Aufzeichner f;
    f.ausrichtung = Ausrichtung::Querformat;
    f.seitenHoehe = 1000;
    TabelleDrucken(f, "T", Tabelle(40), "F");
    ASSERT_GE(f.schritte.size(), 4u);
    EXPECT_EQ(f.schritte[0], Schritt::Quer);
    EXPECT_EQ(f.schritte[1], Schritt::Beginnen);
    EXPECT_EQ(f.schritte[2], Schritt::NeueSeite);
    EXPECT_EQ(f.schritte[f.schritte.size() - 2], Schritt::Beenden);
    EXPECT_EQ(f.schritte.back(), Schritt::Hoch);
    EXPECT_EQ(f.ausrichtung, Ausrichtung::Hochformat);
}

TEST(TabelleDruckenTest, FehlerBeendetDasDokumentUndStelltHochformatHer) {
    struct Fall {
        std::optional<Schritt> bei;
        bool text;
        bool dokumentBeendet;
    };
    const Fall faelle[] = {{Schritt::Quer, false, false},
                           {Schritt::Beginnen, false, false},
                           {std::nullopt, true, true},
                           {Schritt::NeueSeite, false, true},
                           {Schritt::Beenden, false, true}};
    for (const Fall& fall : faelle) {
        Aufzeichner f;
        f.seitenHoehe = 530;
        f.fehlerBei = fall.bei;
        f.textFehler = fall.text;
        EXPECT_THROW(TabelleDrucken(f, "T", Tabelle(7), "F"), DruckFehler);
        int beendet = 0;
        for (Schritt s : f.schritte) beendet += s == Schritt::Beenden;
        EXPECT_EQ(beendet, fall.dokumentBeendet ? 1 : 0);
        EXPECT_EQ(f.ausrichtung, Ausrichtung::Hochformat);
        EXPECT_EQ(f.groesse, 10);
        EXPECT_FALSE(f.fett);
        // Nothing more is printed after the failing step.
        if (fall.bei == Schritt::NeueSeite) {
            for (const Text& t : f.texte) EXPECT_EQ(t.seite, 0);
        }
    }
}

TEST(TabelleDruckenTest, Fusszeile) {
    EXPECT_EQ(DruckFusszeile("24.12.1996 13:45:10"), "gedruckt am 24.12.1996 13:45:10 mit AOL-Kostrix V 1.2");
}
