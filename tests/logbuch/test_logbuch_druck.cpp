// SPDX-License-Identifier: GPL-3.0-or-later
// Real printouts of both logbook tables through QPrinter, into PDF files read back with pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QPageSize>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/TabelleDrucken.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/logbuch/Umgebung.h"
#include "tests/hilfen/DialogListe.h"

namespace {

QString Ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "<" + programm + " gescheitert>";
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfText(const QString& datei, int seite = 0) {
    QStringList a;
    if (seite > 0) a << "-f" << QString::number(seite) << "-l" << QString::number(seite);
    return Ausfuehren("pdftotext", a << datei << "-");
}

QString PdfInfo(const QString& datei, const QString& feld) {
    const QRegularExpression re("^" + feld + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return re.match(Ausfuehren("pdfinfo", {datei})).captured(1).trimmed();
}

// No printer installed; the user agrees to a PDF file at `datei`.
struct PdfWege {
    QString datei;
    bool angeboten = false;
    QStringList fehler;
    DruckWege Wege() {
        DruckWege w;
        w.druckerNamen = [] { return QStringList(); };
        w.pdfAnbieten = [this](QWidget*) { return angeboten = true; };
        w.pdfDateiWaehlen = [this](QWidget*) { return datei; };
        w.fehlerZeigen = [this](QWidget*, const QString& t) { fehler << t; };
        return w;
    }
};

class LogbuchDruckTest : public ::testing::Test {
protected:
    Umgebung u;
    PdfWege pdf;
    void SetUp() override { pdf.datei = u.ordner.filePath("druck.pdf"); }
};

}  // namespace

TEST_F(LogbuchDruckTest, MonatstabelleAlsPdf) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.Verbindung(30, Zaehler(30, 1, 12, 36, 6));
    u.z.Gesamt = Zaehler(1076, 9, 108, 1086, 996);
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = pdf.Wege();
    f.show();
    QTest::mouseClick(f.findChild<QPushButton*>("BitBtnDrucken"), Qt::LeftButton);

    ASSERT_TRUE(pdf.angeboten);
    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();
    const QString text = PdfText(pdf.datei);
    for (const char* erwartet :
         {"Übersicht der monatl. Verbindungen", "Eintrag", "Startdatum- /Zeit", "Gesamtkosten", "0001", "0002",
          "03.03.1996 20:00:00", "03.03.1996 20:17:26", "00:17:26", "000008", "ALLE", "0009,96 DM", "00:18:06",
          "AOL-Kostrix V 1.2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("gedruckt am \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d")))
        << text.toStdString();
    EXPECT_EQ(PdfInfo(pdf.datei, "Pages"), "1");
    // Landscape: the page is wider than high.
    const QRegularExpression groesse("([\\d.]+) x ([\\d.]+) pts");
    const auto m = groesse.match(PdfInfo(pdf.datei, "Page size"));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
}

TEST_F(LogbuchDruckTest, PrivatesLogbuchMitUngespeicherterBemerkungAlsPdf) {
    u.Katalog({"Familie", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    TfrmPrivat f(u.z, *u.speicher, *u.messwerk, nullptr, nullptr);
    f.druck = pdf.Wege();
    f.show();
    auto* t = f.findChild<LogbuchTabelle*>("TabelleLogbuch");
    QWidget* editor = t->indexWidget(t->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Urlaubsplanung");
    f.BitBtnDruckenClick();

    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();
    const QString text = PdfText(pdf.datei);
    for (const char* erwartet : {"Übersicht aller Verbindungen im Logbuch \"Familie\"", "Bemerkungen", "0001",
                                 "00:02:05", "0000,24 DM", "00:06:00", "Urlaubsplanung", "ALLE", "AOL-Kostrix V 1.2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
}

TEST_F(LogbuchDruckTest, LangesLogbuchBrichtUmUndDruecktDenTitelNurEinmal) {
    u.Katalog({"Lang", "", "", "", ""}, 1);
    for (int i = 0; i < 120; ++i) u.PrivatEintrag(1, Zaehler(100 + i, 1, 12, 102, 1));
    TfrmPrivat f(u.z, *u.speicher, *u.messwerk, nullptr, nullptr);
    f.druck = pdf.Wege();
    f.show();
    f.BitBtnDruckenClick();
    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();

    const int seiten = PdfInfo(pdf.datei, "Pages").toInt();
    ASSERT_GE(seiten, 2);
    EXPECT_TRUE(PdfText(pdf.datei, 1).contains("Übersicht aller Verbindungen"));
    const QString letzte = PdfText(pdf.datei, seiten);
    EXPECT_FALSE(letzte.contains("Übersicht aller Verbindungen"));
    // Every page starts with the column titles, so a page can be read without the first.
    EXPECT_TRUE(letzte.contains("Bemerkungen"));
    EXPECT_TRUE(letzte.contains("ALLE"));
    EXPECT_TRUE(letzte.contains("AOL-Kostrix V 1.2"));
    EXPECT_TRUE(PdfText(pdf.datei).contains("0120"));
}

TEST_F(LogbuchDruckTest, OhnePdfWunschWirdNichtsGedruckt) {
    DruckWege w = pdf.Wege();
    w.pdfAnbieten = [](QWidget*) { return false; };
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = w;
    f.show();
    f.BitBtnDruckenClick();
    EXPECT_FALSE(QFile::exists(pdf.datei));
    EXPECT_TRUE(pdf.fehler.isEmpty());
}

TEST_F(LogbuchDruckTest, NichtSchreibbareDateiWirdGemeldet) {
    pdf.datei = u.ordner.filePath("fehlt/druck.pdf");
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = pdf.Wege();
    f.show();
    f.BitBtnDruckenClick();
    ASSERT_EQ(pdf.fehler.size(), 1);
    EXPECT_EQ(pdf.fehler[0], "Die Datei " + pdf.datei + " kann nicht geschrieben werden.");
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(LogbuchDruckTest, DruckerStehtDanachImHochformat) {
    DruckTabelle t(3, 2);
    t.breiten = {45, 120};
    t.ZelleSetzen(0, 2, "ALLE");
    for (const QString& datei : {pdf.datei, u.ordner.filePath("fehlt/x.pdf")}) {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
        drucker.setPageOrientation(QPageLayout::Landscape);
        AufDruckerAusgeben(drucker, "Titel", t, "Fuss");
        EXPECT_EQ(drucker.pageLayout().orientation(), QPageLayout::Portrait) << datei.toStdString();
    }
    EXPECT_TRUE(PdfText(pdf.datei).contains("ALLE"));
}

TEST_F(LogbuchDruckTest, FusszeileNachDerUhrDesProgramms) {
    u.uhr.jetzt.lokal = KodiereDatumZeit({1997, 1, 2}, {3, 4, 5});
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = pdf.Wege();
    f.show();
    f.BitBtnDruckenClick();
    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();
    EXPECT_TRUE(PdfText(pdf.datei).contains("gedruckt am 02.01.1997 03:04:05 mit AOL-Kostrix V 1.2"));
}

namespace {

// The widest text of each column of a printed table, in the printer's font at the size the
// layout chose, bold in the titles and totals rows as printed.
std::vector<std::pair<std::string, int>> BreitesteTexte(QtDruckflaeche& f, const DruckTabelle& t, int schrift) {
    std::vector<std::pair<std::string, int>> breiteste(static_cast<size_t>(t.spalten), {"", 0});
    f.SchriftGroesseSetzen(schrift);
    for (int r = 0; r < t.zeilen; ++r) {
        f.FettSetzen(r == 0 || r == t.zeilen - 1);
        for (int c = 0; c < t.spalten; ++c) {
            const int b = f.TextBreite(t.Zelle(c, r));
            if (b > breiteste[static_cast<size_t>(c)].second) breiteste[static_cast<size_t>(c)] = {t.Zelle(c, r), b};
        }
    }
    f.FettSetzen(false);
    f.SchriftGroesseSetzen(10);
    return breiteste;
}

}  // namespace

// The two windows' tables with the widest values they show, on A4 and Letter in both
// orientations at the printers' 300 units to the inch: no column title and no value is wider
// than its column less the cell margins, and the table spans the page between its margins.
TEST_F(LogbuchDruckTest, KeinSpaltentitelUndKeinWertBreiterAlsSeineSpalte) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.Verbindung(95, Zaehler(95, 1, 12, 96, 16), false);
    u.z.Gesamt = Zaehler(-2147483647, -2147483647, -2147483647, 2147483647, 2147483647);
    u.Katalog({"Familie", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(999999, 999999, 999999, 999999, 999999));
    TfrmLogbuch monat(u.z, *u.speicher, nullptr);
    monat.show();
    TfrmPrivat privat(u.z, *u.speicher, *u.messwerk, nullptr, nullptr);
    privat.show();
    auto* notiz = privat.findChild<LogbuchTabelle*>("TabelleLogbuch");
    notiz->ZelleSetzen(9, 1, "Urlaubsplanung mit der ganzen Familie im Sommer 97");
    const DruckTabelle tabellen[] = {monat.findChild<LogbuchTabelle*>("TabelleLogbuch")->Druckbild(),
                                     notiz->Druckbild()};
    ASSERT_EQ(tabellen[0].Zelle(2, 2), "***  Abbruch!!  ***");

    for (const auto groesse : {QPageSize::A4, QPageSize::Letter})
        for (const auto lage : {QPageLayout::Landscape, QPageLayout::Portrait})
            for (const DruckTabelle& t : tabellen) {
                QPrinter drucker(QPrinter::HighResolution);
                drucker.setOutputFormat(QPrinter::PdfFormat);
                drucker.setResolution(kDruckAufloesung);
                drucker.setPageSize(QPageSize(groesse));
                drucker.setPageOrientation(lage);
                QtDruckflaeche f(drucker);
                const DruckEinteilung e = DruckEinteilen(f, "Titel", t);
                ASSERT_EQ(e.breiten.size(), static_cast<size_t>(t.spalten));
                const auto breiteste = BreitesteTexte(f, t, e.schrift);
                int summe = 0;
                for (int c = 0; c < t.spalten; ++c) {
                    const auto& [text, breite] = breiteste[static_cast<size_t>(c)];
                    EXPECT_LE(breite + 2 * kZellAbstand, e.breiten[static_cast<size_t>(c)])
                        << "column " << c << " \"" << text << "\" on " << drucker.width() << " x " << drucker.height();
                    // Titles as well: they are in the breiteste set only when widest, so check them on their own.
                    f.SchriftGroesseSetzen(e.schrift);
                    f.FettSetzen(true);
                    EXPECT_LE(f.TextBreite(t.Zelle(c, 0)) + 2 * kZellAbstand, e.breiten[static_cast<size_t>(c)]);
                    f.FettSetzen(false);
                    summe += e.breiten[static_cast<size_t>(c)];
                }
                EXPECT_EQ(summe, drucker.width() - 2 * kRandLinks);
                if (lage == QPageLayout::Landscape) {
                    EXPECT_GE(e.schrift, 8) << drucker.width();
                }
            }
}

TEST(PdfDialogTest, OeffnetImDokumentenordnerUndMerktSichDenLetzten) {
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString erwartet = QDir(dokumente).exists() ? dokumente : QDir::homePath();
    {
        QFileDialog dialog;
        PdfDialogEinrichten(dialog);
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(erwartet).absolutePath());
    }
    QTemporaryDir anderer;
    PdfOrdnerMerken(anderer.filePath("juni.pdf"));
    QFileDialog dialog;
    PdfDialogEinrichten(dialog);
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(anderer.path()).absolutePath());
}

// "Datei&typ:" marks its shortcut letter instead of showing the "&", and the file list writes
// its dates day first, with the given separators, as the program does.
TEST(PdfDialogTest, DateitypOhneUndZeichenUndDatumWieImProgramm) {
    QTemporaryDir ordner;
    ASSERT_TRUE(AlteDateiAnlegen(ordner.path(), "alt.pdf"));

    QFileDialog dialog;
    PdfDialogEinrichten(dialog, Trenner{".", ":"});
    dialog.setDirectory(ordner.path());
    dialog.setViewMode(QFileDialog::Detail);
    for (auto* l : dialog.findChildren<QLabel*>())
        if (l->text().contains('&')) {
            EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
        }

    ASSERT_NE(dialog.findChild<QTreeView*>("treeView"), nullptr);
    dialog.show();
    EXPECT_EQ(DialogListenZelle(dialog, "alt.pdf", 3), "24.03.1996 20:05:09");
}

// The dialog that names the PDF file speaks German, whatever Qt translations are installed.
TEST(PdfDialogTest, DeutscheTexteUndVorschlag) {
    QFileDialog dialog;
    PdfDialogEinrichten(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Ausdruck als PDF-Datei speichern");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), "pdf");
    EXPECT_EQ(dialog.nameFilters(), QStringList{"PDF-Dateien (*.pdf)"});
    QStringList knoepfe;
    for (auto* k : dialog.findChildren<QPushButton*>())
        if (k->isVisibleTo(&dialog)) knoepfe << k->text();
    EXPECT_TRUE(knoepfe.contains("&Speichern")) << knoepfe.join(",").toStdString();
    EXPECT_TRUE(knoepfe.contains("Abbruch")) << knoepfe.join(",").toStdString();
    for (const char* englisch : {"&Save", "Save", "Cancel", "&Cancel"}) EXPECT_FALSE(knoepfe.contains(englisch));
    QStringList beschriftungen;
    for (auto* l : dialog.findChildren<QLabel*>()) beschriftungen << l->text();
    for (const char* deutsch : {"Speichern in:", "Datei&name:", "Datei&typ:"})
        EXPECT_TRUE(beschriftungen.contains(deutsch)) << deutsch;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
