// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing cut on the screen: in both logbook windows, at the normal size and maximised, every
// column keeps its designed width and the table's one font is small enough that every title and
// every text but a note fits its column as the grid draws them (the style's margins included),
// and no smaller than that; a column the user dragged is set back at the next showing; the
// private logbooks open at their first column; the advice text is in view whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>

#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/logbuch/Umgebung.h"

namespace {

// What the grid needs to draw a text uncut, from the style as the item view and header use it.
int ZellenBedarf(const QWidget& w, const QFont& f, const QString& text) {
    return QFontMetrics(f).horizontalAdvance(text) + 2 * (w.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &w) + 1);
}
int KopfBedarf(const QWidget& w, const QFont& f, const QString& text) {
    return QFontMetrics(f).horizontalAdvance(text) + 2 * w.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &w);
}

// One line per column: its room on the screen, its title's and its widest text's need.
struct Spalte {
    int spalte;
    int raum;
    int titel;
    int text;
    QString breitester;
};

std::vector<Spalte> Spalten(const LogbuchTabelle& t) {
    std::vector<Spalte> s;
    for (int c = 0; c < t.Spalten(); ++c) {
        // The cell's drawing room: the section without the grid line; the fixed column is a header.
        const int raum = c == 0 ? t.verticalHeader()->width() : t.columnWidth(c - 1) - 1;
        Spalte sp{c, raum, KopfBedarf(t, t.horizontalHeader()->font(), t.Zelle(c, 0)), 0, {}};
        for (int r = 1; r < t.Zeilen(); ++r) {
            const QString x = t.Zelle(c, r);
            const int b = c == 0 ? KopfBedarf(t, t.verticalHeader()->font(), x) : ZellenBedarf(t, t.font(), x);
            if (b > sp.text) sp.text = b, sp.breitester = x;
        }
        s.push_back(sp);
    }
    return s;
}

// A note is longer than its column is wide and may be cut; its title may not.
bool IstBemerkung(int spalte) { return spalte == LogbuchTabelle::kBemerkungen; }

void ErwarteNichtsAbgeschnitten(const LogbuchTabelle& t, const std::string& wo) {
    for (const Spalte& s : Spalten(t)) {
        EXPECT_LE(s.titel, s.raum) << wo << ": title of column " << s.spalte << " \"" << t.Zelle(s.spalte, 0).toStdString() << "\"";
        if (!IstBemerkung(s.spalte)) {
            EXPECT_LE(s.text, s.raum) << wo << ": column " << s.spalte << " \"" << s.breitester.toStdString() << "\"";
        }
    }
}

// One pixel more and some title or text would not fit, or fit only without the few pixels the
// grid keeps to spare for rounding and the header's border: the font is no smaller than it must be.
constexpr int kSpielraum = 3;
void ErwarteGroessteSchrift(const LogbuchTabelle& t, const std::string& wo) {
    const int px = t.Schrift().pixelSize();
    ASSERT_LE(px, 15) << wo;
    EXPECT_EQ(t.horizontalHeader()->font().pixelSize(), px) << wo;
    EXPECT_EQ(t.verticalHeader()->font().pixelSize(), px) << wo;
    if (px == 15) return;
    QFont groesser = t.Schrift();
    groesser.setPixelSize(px + 1);
    bool zuBreit = false;
    for (const Spalte& s : Spalten(t)) {
        const int raum = s.raum - kSpielraum;
        zuBreit = zuBreit || KopfBedarf(t, groesser, t.Zelle(s.spalte, 0)) > raum;
        for (int r = 1; r < t.Zeilen() && !IstBemerkung(s.spalte); ++r) {
            const QString x = t.Zelle(s.spalte, r);
            zuBreit = zuBreit || (s.spalte == 0 ? KopfBedarf(t, groesser, x) : ZellenBedarf(t, groesser, x)) > raum;
        }
    }
    EXPECT_TRUE(zuBreit) << wo << ": " << px + 1 << " px would fit as well";
}

const std::vector<int> kAllgemeineBreiten{45, 120, 120, 70, 65, 85, 65, 85, 85};
const std::vector<int> kPrivateBreiten{45, 120, 120, 70, 65, 85, 65, 85, 85, 100};

std::vector<int> Breiten(const LogbuchTabelle& t) {
    std::vector<int> b;
    for (int c = 0; c < t.Spalten(); ++c) b.push_back(t.SpaltenBreite(c));
    return b;
}

int Spaltensumme(const LogbuchTabelle& t) {
    int summe = 0;
    for (int c = 0; c < t.model()->columnCount(); ++c) summe += t.columnWidth(c);
    return summe;
}

class SpaltenTest : public ::testing::Test {
protected:
    Umgebung u;

    void SetUp() override {
        // The widest values a logbook can hold: long connections, large sums, an aborted one.
        u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
        u.Verbindung(359999, Zaehler(359999, 99999, 999999, 359999, 999999));
        u.Verbindung(95, Zaehler(95, 1, 12, 96, 16), false);
        u.z.Gesamt = Zaehler(362000, 999999, 9999999, 362000, 9999999);
        u.Katalog({"Familie mit einem langen Namen", "", "", "", ""}, 1);
        u.PrivatEintrag(1, Zaehler(359999, 99999, 999999, 359999, 999999), 359999);
        u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
        u.speicher->PrivatBemerkungenSpeichern({"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "kurz"});
    }
};

}  // namespace

TEST_F(SpaltenTest, KeinTitelUndKeinWertBreiterAlsSeineSpalte) {
    TfrmLogbuch monat(u.z, *u.speicher, {});
    TfrmPrivat privat(u.z, *u.speicher, *u.messwerk, {}, {});
    const std::pair<QDialog*, std::vector<int>> fenster[] = {{&monat, kAllgemeineBreiten}, {&privat, kPrivateBreiten}};
    for (const auto& [f, breiten] : fenster) {
        const std::string name = f->objectName().toStdString();
        f->show();
        QApplication::processEvents();
        auto& t = *f->findChild<LogbuchTabelle*>("TabelleLogbuch");
        ASSERT_GE(t.Zeilen(), 5) << name;
        EXPECT_EQ(Breiten(t), breiten) << name;
        ErwarteNichtsAbgeschnitten(t, name + " normal");
        ErwarteGroessteSchrift(t, name + " normal");
        const int px = t.Schrift().pixelSize();

        // Maximising lays out the controls only: the columns and the font stay as they are.
        f->showMaximized();
        QApplication::processEvents();
        ASSERT_GT(f->width(), 632) << name;
        EXPECT_EQ(Breiten(t), breiten) << name << " maximised";
        EXPECT_EQ(t.Schrift().pixelSize(), px) << name << " maximised";
        ErwarteNichtsAbgeschnitten(t, name + " maximised");
        f->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(Breiten(t), breiten) << name << " restored";
        f->hide();
    }
}

TEST_F(SpaltenTest, GezogeneSpalteGiltBisZumNaechstenZeigen) {
    TfrmLogbuch monat(u.z, *u.speicher, {});
    monat.show();
    QApplication::processEvents();
    auto& t = *monat.findChild<LogbuchTabelle*>("TabelleLogbuch");
    const int px = t.Schrift().pixelSize();
    // As the user drags the border of "Stopdatum- /Zeit".
    t.horizontalHeader()->resizeSection(1, 41);
    EXPECT_EQ(t.SpaltenBreite(2), 40);
    EXPECT_EQ(t.Druckbild().breiten[2], 40);  // a printout now uses the dragged width
    monat.hide();
    monat.show();
    QApplication::processEvents();
    EXPECT_EQ(Breiten(t), kAllgemeineBreiten);
    EXPECT_EQ(t.Druckbild().breiten, kAllgemeineBreiten);
    EXPECT_EQ(t.Schrift().pixelSize(), px);
}

TEST_F(SpaltenTest, MaximiertBleibtDerRestDerTabelleLeer) {
    // A short logbook on a wide window: the columns keep their widths, all of them in view.
    TfrmLogbuch monat(u.z, *u.speicher, {});
    monat.showMaximized();
    QApplication::processEvents();
    auto& t = *monat.findChild<LogbuchTabelle*>("TabelleLogbuch");
    EXPECT_EQ(Breiten(t), kAllgemeineBreiten);
    EXPECT_LT(Spaltensumme(t), t.viewport()->width());
    EXPECT_EQ(t.horizontalScrollBar()->maximum(), 0);

    u.speicher->PrivatBemerkungenSpeichern({"Recherche", "kurz"});
    TfrmPrivat privat(u.z, *u.speicher, *u.messwerk, {}, {});
    privat.showMaximized();
    QApplication::processEvents();
    auto& p = *privat.findChild<LogbuchTabelle*>("TabelleLogbuch");
    EXPECT_EQ(Breiten(p), kPrivateBreiten);
    EXPECT_LT(Spaltensumme(p), p.viewport()->width());
    // Cut to its column, the note still begins in view.
    EXPECT_EQ(p.Zelle(9, 1), "Recherche");
}

TEST_F(SpaltenTest, PrivateLogbuecherOeffnenBeiDerErstenSpalte) {
    TfrmPrivat privat(u.z, *u.speicher, *u.messwerk, {}, {});
    privat.show();
    QApplication::processEvents();
    auto& t = *privat.findChild<LogbuchTabelle*>("TabelleLogbuch");
    // The table is wider than the window at the normal size, and the note waits for typing.
    ASSERT_GT(t.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(t.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(t.horizontalHeader()->offset(), 0);
    EXPECT_EQ(t.AktuelleSpalte(), 9);
    EXPECT_EQ(t.AktuelleZeile(), 1);
    // Shown again after scrolling away, it opens at the first column once more.
    t.horizontalScrollBar()->setValue(t.horizontalScrollBar()->maximum());
    privat.hide();
    privat.show();
    QApplication::processEvents();
    EXPECT_EQ(t.horizontalScrollBar()->value(), 0);
}

TEST_F(SpaltenTest, MerktextIstGanzZuLesen) {
    TfrmLogbuch monat(u.z, *u.speicher, {});
    auto* memo = monat.findChild<QPlainTextEdit*>("Memo1");
    for (bool maximiert : {false, true}) {
        if (maximiert)
            monat.showMaximized();
        else
            monat.show();
        QApplication::processEvents();
        // Every line of the text lies inside the memo's visible area.
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << maximiert;
        EXPECT_GE(memo->font().pixelSize(), 9) << maximiert;
        QTextCursor ende(memo->document());
        ende.movePosition(QTextCursor::End);
        EXPECT_LE(memo->cursorRect(ende).bottom(), memo->viewport()->height()) << maximiert;
        EXPECT_GE(memo->cursorRect(QTextCursor(memo->document())).top(), 0) << maximiert;
    }
}

int main(int argc, char** argv) {
    // A screen wide enough that a maximised window is wider than its table's columns.
    QTemporaryDir ordner;
    OffscreenBildschirm(ordner, 1280, 1024);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
