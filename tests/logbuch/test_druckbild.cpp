// The geometry of a printed logbook table, drawn on a surface that records every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Druckbild.h"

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

// Text is 10 units per character at 10 points ("Lumeq-Software" is 140 wide), bold adds nothing;
// a line is 2 units per point high.
class Aufzeichner : public Zeichenflaeche {
public:
    int seitenHoehe = 2400;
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

// The "Lumeq-Software" text is 140 units wide on the printer; 70 pixels on the screen gives F = 2.
constexpr int kBildschirmFuerF2 = 70;

// Title at 200 (height 48 at 24 points), then LH = 20 and one empty line: the first row at 268.
constexpr int kErsteZeile = 200 + 48 + 20;
constexpr int kLH = 20;

}  // namespace

TEST(TabelleDruckenTest, ZweifacheBreiteEndetNeunSpaltenBei1620) {
    Aufzeichner f;
    TabelleDrucken(f, "Titel", Tabelle(3), kBildschirmFuerF2, "Fuss");

    // Right borders of the first row, then its left and top border.
    std::vector<int> rechts;
    int x = 50;
    for (int b : kMonatsBreiten) rechts.push_back(x += 10 + 2 * b);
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
    TabelleDrucken(f, "Übersicht", Tabelle(5), kBildschirmFuerF2, "Fuss");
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
    TabelleDrucken(f, "T", Tabelle(3), kBildschirmFuerF2, "F");
    ASSERT_GE(f.aufrufe.size(), 4u);
    EXPECT_EQ(f.aufrufe[0].art, Aufruf::Ausrichtung_);
    EXPECT_EQ(f.aufrufe[0].ausrichtung, Ausrichtung::Querformat);
    EXPECT_EQ(f.aufrufe[1].art, Aufruf::Beginnen);
    const auto n = f.aufrufe.size();
    EXPECT_EQ(f.aufrufe[n - 2].art, Aufruf::Beenden);
    EXPECT_EQ(f.aufrufe[n - 1].art, Aufruf::Ausrichtung_);
    EXPECT_EQ(f.ausrichtung, Ausrichtung::Hochformat);
}

// With a page of 530 units the threshold is 330; rows end at 288, 308, 328, 348, ...
TEST(TabelleDruckenTest, SeitenumbruchNachDerErstenZeileUnterDerSchwelle) {
    Aufzeichner f;
    f.seitenHoehe = 530;
    TabelleDrucken(f, "T", Tabelle(7), kBildschirmFuerF2, "F");

    std::vector<size_t> seiten;
    for (size_t i = 0; i < f.aufrufe.size(); ++i)
        if (f.aufrufe[i].art == Aufruf::NeueSeite) seiten.push_back(i);
    // 348 > 330 after row 3; on page 2 rows 4..6 end at 220, 240, 260.
    ASSERT_EQ(seiten.size(), 1u);
    const Aufruf& abschluss = f.aufrufe[seiten[0] - 1];
    EXPECT_EQ(abschluss.art, Aufruf::Linie);
    EXPECT_EQ(abschluss.y1, kErsteZeile + 4 * kLH);
    EXPECT_EQ(abschluss.y2, kErsteZeile + 4 * kLH);
    EXPECT_EQ(abschluss.x2, 1620);

    const Aufruf& naechste = f.aufrufe[seiten[0] + 1];
    EXPECT_EQ(naechste.art, Aufruf::Text);
    EXPECT_EQ(naechste.text, "z4s0");
    EXPECT_EQ(naechste.y1, 202);

    // No title on the new page, and the row of the threshold itself (328) did not break.
    for (size_t i = seiten[0]; i < f.aufrufe.size(); ++i) EXPECT_NE(f.aufrufe[i].text, "T");
}

TEST(TabelleDruckenTest, LetzteZeileKnappUeberDerSchwelleLaesstNurAbschlussUndFussAufSeite2) {
    Aufzeichner f;
    f.seitenHoehe = 530;
    TabelleDrucken(f, "T", Tabelle(4), kBildschirmFuerF2, "Fuss");

    size_t seite = 0;
    for (size_t i = 0; i < f.aufrufe.size(); ++i)
        if (f.aufrufe[i].art == Aufruf::NeueSeite) seite = i;
    ASSERT_NE(seite, 0u);
    const std::vector<Aufruf> rest(f.aufrufe.begin() + static_cast<long>(seite) + 1, f.aufrufe.end());
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0].art, Aufruf::Linie);
    EXPECT_EQ(rest[0].x1, 50);
    EXPECT_EQ(rest[0].y1, 200);
    EXPECT_EQ(rest[0].x2, 1620);
    EXPECT_EQ(rest[0].y2, 200);
    EXPECT_EQ(rest[1].art, Aufruf::Text);
    EXPECT_EQ(rest[1].text, "Fuss");
    EXPECT_EQ(rest[1].y1, 200 + 2 * kLH);
    EXPECT_EQ(rest[2].art, Aufruf::Beenden);
    EXPECT_EQ(rest[3].art, Aufruf::Ausrichtung_);
}

TEST(TabelleDruckenTest, BreitereSpalteWirdAnteiligBreiterGedruckt) {
    Aufzeichner f;
    TabelleDrucken(f, "T", Tabelle(3, {45, 240}), kBildschirmFuerF2, "F");
    const auto texte = f.Texte();
    EXPECT_EQ(texte[2].x1, 50 + 10 + 90 + 10);
    ASSERT_EQ(f.aufrufe[6].art, Aufruf::Linie);
    EXPECT_EQ(f.aufrufe[6].x1, 50 + 100 + 490);
}

TEST(TabelleDruckenTest, SehrBreiteSpaltenLaufenNichtUeberDen16BitRandZurueck) {
    Aufzeichner f;
    TabelleDrucken(f, "T", Tabelle(3, {45, 20000, 20000}), kBildschirmFuerF2, "F");
    int vorher = 0;
    for (const auto& a : f.aufrufe)
        if (a.art == Aufruf::Linie && a.x1 == a.x2 && a.x1 != 50 && a.y1 == kErsteZeile) {
            EXPECT_GE(a.x1, vorher);
            vorher = a.x1;
        }
    EXPECT_EQ(vorher, 32767);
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
        EXPECT_THROW(TabelleDrucken(f, "T", Tabelle(7), kBildschirmFuerF2, "F"), DruckFehler);
        int beendet = 0;
        for (const auto& a : f.aufrufe) beendet += a.art == Aufruf::Beenden;
        EXPECT_EQ(beendet, fall.dokumentBeendet ? 1 : 0) << static_cast<int>(fall.bei);
        EXPECT_EQ(f.ausrichtung, Ausrichtung::Hochformat) << static_cast<int>(fall.bei);
        EXPECT_EQ(f.aufrufe.back().art, Aufruf::Ausrichtung_);
    }
}

TEST(TabelleDruckenTest, Fusszeile) {
    EXPECT_EQ(DruckFusszeile("24.12.1996 13:45:10"), "gedruckt am 24.12.1996 13:45:10 mit AOL-Kostrix V 1.2");
}
