// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, the options dialog and the program information against their layouts: every
// control at its place and of its size, every text whole in its control, and the controls of
// our own only where the layout leaves room.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "components/Textgitter.h"
#include "core/Speicher.h"
#include "tests/geometrie/test_geometrie_fenster_tabelle.h"
#include "ui/Anzeige/TfrmAbout.h"
#include "ui/Anzeige/TfrmAnzeige.h"
#include "ui/Optionen/TfrmOptionen.h"

namespace {

using namespace Geometrie;

class FesteUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override { return {KodiereDatumZeit({1996, 12, 10}, {13, 45, 10}), 1'000'000}; }
};
struct KeinTraeger : Traegersonde {
    uint8_t ModemStatusLesen() override { return 0; }
};
struct NieFrei : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
};
struct Stumm : Signalgeber {
    void Piep() override {}
};

TEST(Geometrie, Hauptfenster) {
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath("TARIMET.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[PROGRAMM]\nPositionX=0\nPositionY=0\n[TARIF_WERKTAGS]\n00=90\n");
    }
    Messzustand z;
    z.trenner = Trenner{".", ":"};
    FesteUhr uhr;
    KeinTraeger traeger;
    NieFrei frei;
    Stumm signal;
    Sitzung sitzung(z, uhr, traeger, frei, signal, Hintergrundspeicher::Gangart::Abwartend);
    AnzeigeTeile teile{z, sitzung, nullptr, dir.path().toStdString() + "/", [] { return QRect(0, 0, 640, 480); },
                       [](QMessageBox::Icon, const QString&) {}};
    TfrmAnzeige f(teile);
    f.findChild<QTimer*>("SekundenTimer")->stop();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.size(), QSize(295, 132));
    GeometriePruefen(f, kHauptfenster);
    ZusaetzeImFreienRaum(f, kHauptfenster);
}

TEST(Geometrie, Optionsdialog) {
    QTemporaryDir dir;
    Messzustand z;
    z.IniPfad = dir.filePath("TARIMET.INI").toStdString();
    z.LogPfad = dir.filePath("TARIMET.LOG").toStdString();
    FesteUhr uhr;
    Dateispeicher speicher(z, uhr);
    TfrmOptionen d(z, speicher, [] {}, [](const QString&) {});
    // Both hints shown: no tariffs yet, and the port is the console.
    d.istKonsole = [](const std::string&) { return true; };
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.size(), QSize(492, 323));
    // Every page once in front, so that each is laid out as the user sees it.
    auto* reg = d.findChild<QTabWidget*>("Register");
    ASSERT_NE(reg, nullptr);
    for (int i = reg->count() - 1; i >= 0; --i) {
        reg->setCurrentIndex(i);
        QApplication::processEvents();
    }
    for (const char* hinweis : {"LabelTarifHinweis", "LabelKonsolenHinweis"}) {
        auto* l = d.findChild<QLabel*>(hinweis);
        ASSERT_NE(l, nullptr) << hinweis;
        EXPECT_FALSE(l->isHidden()) << hinweis;
        EXPECT_FALSE(l->text().isEmpty()) << hinweis;
    }
    GeometriePruefen(d, kOptionen);
    ZusaetzeImFreienRaum(d, kOptionen);
    // The buttons lie over the notebook's bottom edge: nothing on a page reaches under them.
    for (int i = 0; i < reg->count(); ++i) {
        for (const QObject* o : reg->widget(i)->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!w) continue;
            const QRect imDialog(w->mapTo(&d, QPoint(0, 0)), w->size());
            for (const char* knopf : {"BitBtnOK", "BitBtnAbbruch", "BitBtnHilfe"})
                EXPECT_FALSE(imDialog.intersects(d.findChild<QWidget*>(knopf)->geometry()))
                    << w->objectName().toStdString() << " under " << knopf;
        }
    }
    for (const Spaltenbreiten& g : kOptionenSpalten) {
        auto* t = d.findChild<Textgitter*>(g.gitter);
        ASSERT_NE(t, nullptr) << g.gitter;
        for (size_t s = 0; s < g.breiten.size(); ++s)
            EXPECT_EQ(t->SpaltenBreite(static_cast<int>(s)), g.breiten[s]) << g.gitter << " column " << s;
    }
}

// The program information: the styled panel fills the client area, and its texts show whole.
TEST(Geometrie, Programminfo) {
    TfrmAbout a;
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    auto* panel = a.findChild<QWidget*>("QVX_Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), a.rect());
    const std::vector<Steuerelement> tabelle = {
        {"QVX_Panel1", "frmAbout", 0, 0, a.width(), a.height()},
    };
    GeometriePruefen(a, tabelle);
    for (const QObject* o : panel->children()) {
        if (const auto* w = qobject_cast<const QWidget*>(o)) {
            EXPECT_EQ(TextAbgeschnitten(w), "") << w->objectName().toStdString();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
