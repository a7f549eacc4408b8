// SPDX-License-Identifier: GPL-3.0-or-later
// The string grid shared by the options dialog and the logbook tables: cells addressed as
// (spalte, zeile) whichever way the fixed column is shown, colours and flags from the model,
// and a refill announced once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "components/Textgitter.h"

namespace {

struct Fall {
    bool kopfspalte;
    int modellSpalten;  // columns of cells besides the headers
};

class TextgitterTest : public ::testing::TestWithParam<Fall> {};

}  // namespace

TEST_P(TextgitterTest, ZellenKoepfeUndFarben) {
    const Fall f = GetParam();
    Textgitter g(4, 5, f.kopfspalte, 17);
    ASSERT_EQ(g.Zeilen(), 5);
    ASSERT_EQ(g.Spalten(), 4);
    EXPECT_EQ(g.model()->rowCount(), 4);
    EXPECT_EQ(g.model()->columnCount(), f.modellSpalten);
    for (int z = 0; z < 5; ++z)
        for (int s = 0; s < 4; ++s) g.ZelleSetzen(s, z, QString("%1/%2").arg(s).arg(z));
    for (int z = 0; z < 5; ++z)
        for (int s = 0; s < 4; ++s) EXPECT_EQ(g.Zelle(s, z), QString("%1/%2").arg(s).arg(z));
    // Row 0 is the horizontal header; column 0 the vertical one or the first column of cells.
    const int off = f.kopfspalte ? 1 : 0;
    EXPECT_EQ(g.model()->headerData(2 - off, Qt::Horizontal).toString(), "2/0");
    EXPECT_EQ(g.model()->index(2, 3 - off).data().toString(), "3/3");
    if (f.kopfspalte) {
        EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), "0/2");
    } else {
        EXPECT_EQ(g.model()->index(1, 0).data().toString(), "0/2");
    }
    EXPECT_EQ(g.Zelle(4, 1), "");  // outside the grid
    EXPECT_EQ(g.Zelle(1, 5), "");

    // The last row's colour, on its cells and on its fixed cell.
    const QColor lila(128, 0, 128);
    g.Modell().LetzteZeileFarbeSetzen(lila);
    EXPECT_EQ(g.model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), lila);
    EXPECT_FALSE(g.model()->index(2, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(g.model()->headerData(3, Qt::Vertical, Qt::ForegroundRole).value<QColor>(), lila);
    EXPECT_FALSE(g.model()->headerData(2, Qt::Vertical, Qt::ForegroundRole).isValid());

    // Only the columns made editable are; the fixed cells never are.
    g.BearbeitbareSpalteSetzen(2);
    for (int s = off; s < 4; ++s)
        EXPECT_EQ(bool(g.model()->flags(g.Modell().IndexVon(s, 1)) & Qt::ItemIsEditable), s == 2) << s;
    if (!f.kopfspalte) {
        EXPECT_FALSE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsSelectable);
    }

    // Widths and heights are those of the cells without the grid line.
    for (int s = 0; s < 4; ++s) g.SpaltenBreiteSetzen(s, 40 + s);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(g.SpaltenBreite(s), 40 + s);
    EXPECT_EQ(g.ZeilenHoehe(), 17);
}

INSTANTIATE_TEST_SUITE_P(Kopfspalte, TextgitterTest, ::testing::Values(Fall{true, 3}, Fall{false, 4}));

TEST(TextgitterStapel, NeufuellungWirdEinmalGemeldet) {
    Textgitter g(3, 1, true, 17);
    g.ZelleSetzen(1, 0, "Titel");
    g.ZeilenSetzen(1001);
    EXPECT_EQ(g.Zelle(1, 0), "Titel");  // the titles stay
    QSignalSpy daten(g.model(), &QAbstractItemModel::dataChanged);
    {
        const TextgitterModell::Stapel stapel(g.Modell());
        for (int z = 1; z < 1001; ++z)
            for (int s = 0; s < 3; ++s) g.ZelleSetzen(s, z, "x");
        EXPECT_EQ(daten.count(), 0);
    }
    EXPECT_EQ(daten.count(), 1);
    g.ZelleSetzen(2, 7, "y");
    EXPECT_EQ(daten.count(), 2);
    EXPECT_EQ(g.Zelle(2, 7), "y");
}

// A view draws the rows in view only: a refill of 32767 rows asks the model for a screenful.
TEST(TextgitterStapel, NurSichtbareZeilenWerdenGefragt) {
    struct Zaehlend : TextgitterModell {
        using TextgitterModell::TextgitterModell;
        mutable int gefragt = 0;
        QVariant data(const QModelIndex& i, int rolle) const override {
            if (rolle == Qt::DisplayRole) ++gefragt;
            return TextgitterModell::data(i, rolle);
        }
    };
    Zaehlend m(3, true);
    m.ZeilenSetzen(32767);
    QTableView v;
    v.setModel(&m);
    v.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v.verticalHeader()->setDefaultSectionSize(18);
    v.resize(300, 200);
    v.show();
    QImage bild = v.grab().toImage();
    EXPECT_GT(m.gefragt, 0);
    EXPECT_LT(m.gefragt, 200);
}

// A grid that goes while its cell editor is open and has the focus (a window taken down in the
// middle of typing): the editor's last events, which come while the grid is being destroyed,
// must not reach into it. Once the grid alone goes, once with its window.
TEST(TextgitterEditor, GitterGehtMitOffenemEditor) {
    for (const bool mitFenster : {false, true})
        for (const bool escapeAnFenster : {false, true}) {
            SCOPED_TRACE(std::string(mitFenster ? "with its window" : "alone") +
                         (escapeAnFenster ? ", Escape to the window" : ""));
            auto fenster = std::make_unique<QWidget>();
            auto* andere = new QLineEdit(fenster.get());
            QPointer<Textgitter> g = new Textgitter(3, 4, true, 17, fenster.get());
            g->EscapeAnDasFenster(escapeAnFenster);
            g->BearbeitbareSpalteSetzen(1);
            g->setGeometry(0, 30, 200, 100);
            fenster->show();
            fenster->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
            g->setFocus();
            g->AktuelleZelleSetzen(1, 2);
            ASSERT_TRUE(g->EditorOffen());
            QPointer<QWidget> editor = QApplication::focusWidget();
            ASSERT_FALSE(editor.isNull());
            ASSERT_NE(editor.data(), g.data());
            QTest::keyClicks(editor, "12");
            EXPECT_EQ(g->Zelle(1, 2), "12");
            if (mitFenster) {
                fenster.reset();
            } else {
                delete g.data();
                EXPECT_TRUE(andere->isVisible());
            }
            EXPECT_TRUE(g.isNull());
            EXPECT_TRUE(editor.isNull());
        }
}
