// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the monthly totals window and of the private logbooks window at its place,
// and the columns of their tables at their widths: at the normal client size 632 x 445 and
// maximised on a screen of 1024 x 768, whose client area is 1020 x 764 inside the frame the
// offscreen platform draws, where the layout gives
//   heading and table and memo: the client width less 20; table: the client height less 210
//   (less 240 in the private window); memo: top 140 above the bottom; buttons: top 50 above the
//   bottom, the row of four (4 x 120 + 3 x 10 = 510 wide) centred: left (1020 - 510) / 2 = 255.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "tests/geometrie/LogbuchGeometrie.h"
#include "tests/logbuch/Umgebung.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"

namespace {

const std::vector<Platz> kLogbuchNormal = {
    {"Label1", "frmLogbuch", 10, 10, 612, 25},
    {"TabelleLogbuch", "frmLogbuch", 10, 50, 612, 235},
    {"Memo1", "frmLogbuch", 10, 305, 612, 70},
    {"BitBtnOK", "frmLogbuch", 61, 395, 120, 33},
    {"BitBtnDrucken", "frmLogbuch", 191, 395, 120, 33},
    {"BitBtnLoeschen", "frmLogbuch", 321, 395, 120, 33},
    {"BitBtnHilfe", "frmLogbuch", 451, 395, 120, 33},
};

const std::vector<Platz> kLogbuchMaximiert = {
    {"Label1", "frmLogbuch", 10, 10, 1000, 25},
    {"TabelleLogbuch", "frmLogbuch", 10, 50, 1000, 554},
    {"Memo1", "frmLogbuch", 10, 624, 1000, 70},
    {"BitBtnOK", "frmLogbuch", 255, 714, 120, 33},
    {"BitBtnDrucken", "frmLogbuch", 385, 714, 120, 33},
    {"BitBtnLoeschen", "frmLogbuch", 515, 714, 120, 33},
    {"BitBtnHilfe", "frmLogbuch", 645, 714, 120, 33},
};

// The controls in the group box keep their designed places at every size.
const std::vector<Platz> kKatalog = {
    {"ListBox1", "GroupBox1", 16, 25, 271, 82},
    {"BitBtnNeu", "GroupBox1", 304, 24, 200, 25},
    {"BitBtnAendern", "GroupBox1", 304, 53, 200, 25},
    {"BitBtnLoeschen", "GroupBox1", 304, 83, 200, 25},
    {"Image1", "GroupBox1", 543, 50, 32, 32},
};

std::vector<Platz> MitKatalog(std::vector<Platz> plaetze) {
    plaetze.insert(plaetze.end(), kKatalog.begin(), kKatalog.end());
    return plaetze;
}

const std::vector<Platz> kPrivatNormal = MitKatalog({
    {"GroupBox1", "frmPrivat", 10, 10, 612, 122},
    {"LabelLogbuch", "frmPrivat", 10, 145, 612, 25},
    {"TabelleLogbuch", "frmPrivat", 10, 175, 612, 205},
    {"BitBtnOK", "frmPrivat", 61, 395, 120, 33},
    {"BitBtnDrucken", "frmPrivat", 191, 395, 120, 33},
    {"BitBtnLeeren", "frmPrivat", 321, 395, 120, 33},
    {"BitBtnHilfe", "frmPrivat", 451, 395, 120, 33},
});

const std::vector<Platz> kPrivatMaximiert = MitKatalog({
    {"GroupBox1", "frmPrivat", 10, 10, 1000, 122},
    {"LabelLogbuch", "frmPrivat", 10, 145, 1000, 25},
    {"TabelleLogbuch", "frmPrivat", 10, 175, 1000, 524},
    {"BitBtnOK", "frmPrivat", 255, 714, 120, 33},
    {"BitBtnDrucken", "frmPrivat", 385, 714, 120, 33},
    {"BitBtnLeeren", "frmPrivat", 515, 714, 120, 33},
    {"BitBtnHilfe", "frmPrivat", 645, 714, 120, 33},
});

const std::vector<int> kAllgemeineSpalten{45, 120, 120, 70, 65, 85, 65, 85, 85};
const std::vector<int> kPrivateSpalten{45, 120, 120, 70, 65, 85, 65, 85, 85, 100};

std::vector<int> Spaltenbreiten(const QWidget& fenster) {
    const auto* t = fenster.findChild<const LogbuchTabelle*>("TabelleLogbuch");
    std::vector<int> b;
    if (t)
        for (int c = 0; c < t->Spalten(); ++c) b.push_back(t->SpaltenBreite(c));
    return b;
}

// Shows the window normal, then maximised, then normal again, and checks each state.
void ErwarteFenster(QWidget& f, const std::vector<Platz>& normal, const std::vector<Platz>& maximiert,
                    const std::vector<int>& spalten) {
    const std::string name = f.objectName().toStdString();
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.size(), QSize(632, 445)) << name;
    ErwartePlaetze(f, normal, name + " normal");
    EXPECT_EQ(Spaltenbreiten(f), spalten) << name << " normal";

    f.showMaximized();
    QApplication::processEvents();
    ASSERT_EQ(f.size(), QSize(1020, 764)) << name;
    ErwartePlaetze(f, maximiert, name + " maximised");
    EXPECT_EQ(Spaltenbreiten(f), spalten) << name << " maximised";

    f.showNormal();
    QApplication::processEvents();
    ASSERT_EQ(f.size(), QSize(632, 445)) << name;
    ErwartePlaetze(f, normal, name + " restored");
    EXPECT_EQ(Spaltenbreiten(f), spalten) << name << " restored";
}

class GeometrieLogbuch : public ::testing::Test {
protected:
    Umgebung u;

    void SetUp() override {
        u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
        u.Verbindung(95, Zaehler(95, 1, 12, 96, 16), false);
        u.z.Gesamt = Zaehler(1141, 9, 108, 1146, 16);
        u.Katalog({"Familie", "", "Arbeit", "", ""}, 1);
        u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    }
};

}  // namespace

TEST_F(GeometrieLogbuch, MonatlicheGesamtwerte) {
    TfrmLogbuch f(u.z, *u.speicher, {});
    ErwarteFenster(f, kLogbuchNormal, kLogbuchMaximiert, kAllgemeineSpalten);
}

TEST_F(GeometrieLogbuch, PrivateLogbuecher) {
    TfrmPrivat f(u.z, *u.speicher, *u.messwerk, {}, {});
    ErwarteFenster(f, kPrivatNormal, kPrivatMaximiert, kPrivateSpalten);
}

// The controls of our own beside the specified ones (the forecast and the export row) cover
// none of them, at either size.
TEST_F(GeometrieLogbuch, EigeneZusaetzeVerdeckenNichts) {
    TfrmLogbuch monat(u.z, *u.speicher, {});
    TfrmPrivat privat(u.z, *u.speicher, *u.messwerk, {}, {});
    const std::pair<QWidget*, std::vector<Platz>> fenster[] = {{&monat, kLogbuchNormal}, {&privat, kPrivatNormal}};
    for (const auto& [f, plaetze] : fenster) {
        for (bool maximiert : {false, true}) {
            maximiert ? f->showMaximized() : f->show();
            QApplication::processEvents();
            std::vector<const QWidget*> genannt;
            for (const Platz& p : plaetze) genannt.push_back(f->findChild<const QWidget*>(p.name));
            for (const char* zusatz : {"LabelPrognose", "BitBtnExportieren", "BitBtnArchiv", "BitBtnDiagramm"}) {
                const auto* z = f->findChild<const QWidget*>(zusatz);
                if (!z) continue;
                for (const QWidget* g : genannt) {
                    if (!g || g->parentWidget() != z->parentWidget()) continue;
                    EXPECT_FALSE(g->geometry().intersects(z->geometry()))
                        << f->objectName().toStdString() << (maximiert ? " maximised: " : ": ") << zusatz << " covers "
                        << g->objectName().toStdString();
                }
            }
        }
        f->hide();
    }
}

int main(int argc, char** argv) {
    // A screen of 1024 x 768, so that the maximised client area is known.
    QTemporaryDir ordner;
    OffscreenBildschirm(ordner, 1024, 768);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
