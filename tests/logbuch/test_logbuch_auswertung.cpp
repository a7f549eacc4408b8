// SPDX-License-Identifier: GPL-3.0-or-later
// The row below the general logbook (forecast, export, archive, chart) and the export of a
// private logbook, offscreen on files in a temporary directory.
#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/AtomareDatei.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Auswertung/TfrmDiagramm.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/logbuch/Umgebung.h"

namespace {

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Stands in for the user at the file dialog, the file manager and the chart.
struct Wege {
    QString ziel;
    QStringList vorschlaege, ordner;
    int diagramme = 0;
    QString diagrammTitel;
    QStringList schreibfehler;
    bool dateimanager = true;  // whether a file manager takes the folder
    QStringList hinweise;

    AuswertungsWege Auswertung() {
        AuswertungsWege w;
        w.exportZiel = [this](QWidget*, const QString& vorschlag) {
            vorschlaege << vorschlag;
            return ziel;
        };
        w.ordnerOeffnen = [this](const QString& o) {
            ordner << o;
            return dateimanager;
        };
        w.diagrammZeigen = [this](TfrmDiagramm& d) {
            ++diagramme;
            diagrammTitel = d.windowTitle();
        };
        return w;
    }
    Rueckfragen Fragen() {
        Rueckfragen r = Rueckfragen::Standard();
        r.schreibfehler = [this](QWidget*, const QString& t) { schreibfehler << t; };
        r.hinweis = [this](QWidget*, const QString&, const QString& t) { hinweise << t; };
        return r;
    }
};

class Auswertung : public ::testing::Test {
protected:
    Umgebung u;
    Wege wege;

    void SetUp() override {
        u.z.OnlineAbrechnung = 15;
        u.z.OnlineGrundkosten = 990;
        u.uhr.jetzt.lokal = KodiereDatumZeit({1996, 3, 3}, {20, 0, 0});
        u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
        u.Verbindung(312, Zaehler(312, 3, 36, 318, 24), false);
        u.z.Gesamt = Zaehler(1358, 11, 132, 1368, 990 + 24);
        wege.ziel = u.ordner.filePath("export.csv");
    }
    std::unique_ptr<TfrmLogbuch> Monatsfenster() {
        auto f = std::make_unique<TfrmLogbuch>(u.z, *u.speicher, [](const QString&) {});
        f->auswertung = wege.Auswertung();
        f->fragen = wege.Fragen();
        return f;
    }
};

TEST_F(Auswertung, PrognoseUnterDerTabelle) {
    auto f = Monatsfenster();
    f->show();
    auto* zeile = f->findChild<QLabel*>("LabelPrognose");
    ASSERT_NE(zeile, nullptr);
    // 3 March: the period began on 15 February (day 18 of 29 in 1996), 156 Pfennig beyond the
    // base fee -> 990 + 156 x 29 / 18 = 1241.
    EXPECT_EQ(zeile->text().toStdString(), "Bisher 0011,46 DM, Prognose 0012,41 DM, noch 11 Tage");
    EXPECT_EQ(zeile->toolTip().left(47).toStdString(), "Abrechnungszeitraum 15.02.1996 bis 14.03.1996: ");

    // Between the table and the advice text, beside the three buttons, overlapping nothing.
    auto* tabelle = f->findChild<LogbuchTabelle*>();
    auto* memo = f->findChild<QPlainTextEdit*>("Memo1");
    const QRect zeileRaum = zeile->geometry();
    EXPECT_GE(zeileRaum.top(), tabelle->geometry().bottom());
    EXPECT_LE(zeileRaum.bottom(), memo->geometry().top());
    for (const char* name : {"BitBtnExportieren", "BitBtnArchiv", "BitBtnDiagramm"}) {
        auto* k = f->findChild<QPushButton*>(name);
        ASSERT_NE(k, nullptr) << name;
        EXPECT_FALSE(k->geometry().intersects(zeileRaum)) << name;
        EXPECT_GE(k->geometry().top(), tabelle->geometry().bottom()) << name;
        EXPECT_LE(k->geometry().bottom(), memo->geometry().top()) << name;
        EXPECT_LE(k->geometry().right(), f->width() - 10) << name;
        EXPECT_GE(k->width(), k->sizeHint().width()) << name;
    }
    EXPECT_GE(zeile->width(), zeile->sizeHint().width());
}

TEST_F(Auswertung, ExportDesAllgemeinenLogbuchs) {
    auto f = Monatsfenster();
    f->show();
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnExportieren"), Qt::LeftButton);
    EXPECT_EQ(wege.vorschlaege, QStringList{"Logbuch-1996-03-03.csv"});
    const QByteArray csv = Lesen(wege.ziel);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF" "Eintrag;Startdatum- /Zeit;"));
    EXPECT_TRUE(csv.contains("\r\n1;03.03.1996 20:00:00;03.03.1996 20:17:26;00:17:26;8;0,96;00:17:30;0,00;0,96\r\n"));
    EXPECT_TRUE(csv.contains("\r\n2;03.03.1996 20:18:26;***  Abbruch!!  ***;00:05:12;3;0,36;00:05:18;0,24;0,60\r\n"));

    // Cancelled: nothing written; refused: the standard error box.
    QFile::remove(wege.ziel);
    wege.ziel.clear();
    f->BitBtnExportierenClick();
    EXPECT_FALSE(QFile::exists(u.ordner.filePath("export.csv")));
    wege.ziel = u.ordner.filePath("fehlt/export.csv");
    f->BitBtnExportierenClick();
    ASSERT_EQ(wege.schreibfehler.size(), 1);
    EXPECT_TRUE(wege.schreibfehler[0].startsWith("Kann nicht nach " + wege.ziel + " schreiben\n"));
}

// Without a file manager to open it, the button still tells where the archives lie.
TEST_F(Auswertung, ArchivOhneDateimanagerNenntDenOrdner) {
    auto f = Monatsfenster();
    f->show();
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnArchiv"), Qt::LeftButton);
    EXPECT_TRUE(wege.hinweise.isEmpty());

    wege.dateimanager = false;
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnArchiv"), Qt::LeftButton);
    ASSERT_EQ(wege.hinweise.size(), 1);
    EXPECT_TRUE(wege.hinweise[0].contains(u.ordner.filePath("Archiv"))) << wege.hinweise[0].toStdString();
}

TEST_F(Auswertung, ArchivOrdnerUndDiagramm) {
    auto f = Monatsfenster();
    f->show();
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnArchiv"), Qt::LeftButton);
    EXPECT_EQ(wege.ordner, QStringList{u.ordner.filePath("Archiv") + "/"});
    EXPECT_TRUE(QDir(u.ordner.filePath("Archiv")).exists());

    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnDiagramm"), Qt::LeftButton);
    EXPECT_EQ(wege.diagramme, 1);
    EXPECT_EQ(wege.diagrammTitel.toStdString(), "Kostenverlauf im Abrechnungszeitraum...");

    // Clearing writes the archive first: the folder the button opens holds it.
    f->fragen.warnung = [](QWidget*, const QString&, const QString&) { return true; };
    f->BitBtnLoeschenClick();
    EXPECT_EQ(u.z.LogbuchIndex, 0);
    const QByteArray archiv = Lesen(u.ordner.filePath("Archiv/Logbuch-1996-03-03.csv"));
    EXPECT_TRUE(archiv.contains("\r\n2;03.03.1996 20:18:26;"));
    EXPECT_TRUE(archiv.contains("\r\nALLE;"));
    // The forecast of the new period: nothing beyond the base fee yet.
    EXPECT_EQ(f->findChild<QLabel*>("LabelPrognose")->text().toStdString(),
              "Bisher 0009,90 DM, Prognose 0009,90 DM, noch 11 Tage");
}

// A chart that cannot be saved is told the way of the window's other refused writes, so that
// the box comes through the program's one queue.
TEST_F(Auswertung, VerweigertesDiagrammSpeichernWieJederVerweigerteSchreibzugriff) {
    auto f = Monatsfenster();
    const QString pfad = u.ordner.filePath("fehlt/verlauf.png");
    f->auswertung.diagrammZeigen = [&pfad](TfrmDiagramm& d) {
        d.dateiWaehlen = [&pfad](QWidget*) { return pfad; };
        d.BitBtnSpeichernClick();
    };
    f->show();
    // A box of its own would wait for a click that never comes.
    QString eigeneBox;
    QTimer::singleShot(200, [&eigeneBox] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            eigeneBox = box->windowTitle();
            box->close();
        }
    });
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnDiagramm"), Qt::LeftButton);
    EXPECT_EQ(wege.schreibfehler,
              QStringList{"Kann nicht nach " + pfad + " schreiben\n" + QString::fromStdString(SystemGrund(ENOENT))});
    EXPECT_TRUE(eigeneBox.isEmpty()) << eigeneBox.toStdString();
}

TEST_F(Auswertung, ExportEinesPrivatenLogbuchsMitDenGetipptenBemerkungen) {
    u.Katalog({"Büro", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(100, 2, 24, 102, 0));
    u.z.PrivatEintraege[1] = 1;
    u.speicher->PrivatKatalogSpeichern();
    TfrmPrivat f(u.z, *u.speicher, *u.messwerk, [] {}, [](const QString&) {});
    f.auswertung = wege.Auswertung();
    f.fragen = wege.Fragen();
    f.show();
    auto* tabelle = f.findChild<LogbuchTabelle*>();
    tabelle->ZelleSetzen(9, 1, "Angebot; \"günstig\"");

    auto* knopf = f.findChild<QPushButton*>("BitBtnExportieren");
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->parentWidget()->objectName(), "GroupBox1");
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(wege.vorschlaege, QStringList{"Büro.csv"});
    const QByteArray csv = Lesen(wege.ziel);
    EXPECT_TRUE(csv.contains(";Gesamtkosten;Bemerkungen\r\n"));
    EXPECT_TRUE(csv.contains(QString(";0,24;\"Angebot; \"\"günstig\"\"\"\r\n").toUtf8())) << csv.toStdString();
    // The typed note is in the file too, as after a choice in the list.
    EXPECT_NE(u.speicher->PrivatEintragLesen(1, 1).find("|Angebot; \"günstig\""), std::string::npos);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
