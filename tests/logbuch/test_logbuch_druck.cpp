// SPDX-License-Identifier: GPL-3.0-or-later
// Real printouts of both logbook tables through QPrinter, into PDF files read back with pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <set>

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
#include <QTimer>
#include <QMessageBox>

#include "core/AtomareDatei.h"
#include "ui/Auswertung/Speicherort.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/TabelleDrucken.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/logbuch/Umgebung.h"
#include "tests/hilfen/DialogListe.h"

namespace {

// Runs the program to its end and returns its standard output. A program that does not start,
// needs more than 30 seconds or ends with a non-zero code yields a marker such as "<pdftotext
// gescheitert>", which then appears in the message of a failed text check.
QString Ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "<" + programm + " gescheitert>";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page 0 means the whole document; for any other page "-f" and "-l" get the same number, so just
// that page is read. The final "-" makes pdftotext write to standard output, where Ausfuehren
// picks the text up.
QString PdfText(const QString& datei, int seite = 0) {
    QStringList a;
    if (seite > 0) a << "-f" << QString::number(seite) << "-l" << QString::number(seite);
    return Ausfuehren("pdftotext", a << datei << "-");
}

// MultilineOption lets "^" and "$" match at every line of the report, so "Pages:   1" gives "1". A
// missing field gives an empty string. `feld` goes into the pattern unescaped and must hold no
// special characters.
QString PdfInfo(const QString& datei, const QString& feld) {
    const QRegularExpression re("^" + feld + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return re.match(Ausfuehren("pdfinfo", {datei})).captured(1).trimmed();
}

// No printer installed; the user agrees to a PDF file at `datei`.
struct PdfWege {
    QString datei;
    bool angeboten = false;
    QStringList fehler;
    // The functions hold `this`: the PdfWege object must stay in place and outlive every window
    // that got its ways. As a member of the fixture it outlives the windows, which are locals of
    // the tests.
    DruckWege Wege() {
        DruckWege w;
        w.druckerNamen = [] { return QStringList(); };
        // The assignment is also the answer: it notes that the offer was made and agrees to it.
        w.pdfAnbieten = [this](QWidget*) { return angeboten = true; };
        w.pdfDateiWaehlen = [this](QWidget*) { return datei; };
        w.fehlerZeigen = [this](QWidget*, const QString& t) { fehler << t; };
        return w;
    }
};

// Each test gets its own environment and its own target path in that environment's folder. Nothing
// is written there in advance, so a file at `pdf.datei` comes from the printout unless the test
// put one there itself.
class LogbuchDruckTest : public ::testing::Test {
protected:
    Umgebung u;
    PdfWege pdf;
    void SetUp() override { pdf.datei = u.ordner.filePath("druck.pdf"); }
};

}  // namespace

// The printed values follow from the counters: 1046 seconds are 00:17:26 and move the start
// 20:00:00 to the end 20:17:26, the sum of 1050 and 36 seconds is 00:18:06, and 996 Pfennig are
// 0009,96 DM.
TEST_F(LogbuchDruckTest, MonatstabelleAlsPdf) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.Verbindung(30, Zaehler(30, 1, 12, 36, 6));
    u.z.Gesamt = Zaehler(1076, 9, 108, 1086, 996);
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = pdf.Wege();
    f.show();
    QTest::mouseClick(f.findChild<QPushButton*>("BitBtnDrucken"), Qt::LeftButton);

    // Both are asserted before the PDF is read, so that a printout that never happened shows its
    // cause rather than a list of missing texts.
    ASSERT_TRUE(pdf.angeboten);
    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();
    const QString text = PdfText(pdf.datei);
    for (const char* erwartet :
         {"Übersicht der monatl. Verbindungen", "Eintrag", "Startdatum- /Zeit", "Gesamtkosten", "0001", "0002",
          "03.03.1996 20:00:00", "03.03.1996 20:17:26", "00:17:26", "000008", "ALLE", "0009,96 DM", "00:18:06",
          "AOL-Kostrix V 1.2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    // Just the form of the date is checked here; FusszeileNachDerUhrDesProgramms sets the clock
    // and checks the value.
    EXPECT_TRUE(text.contains(QRegularExpression("gedruckt am \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d")))
        << text.toStdString();
    EXPECT_EQ(PdfInfo(pdf.datei, "Pages"), "1");
    // Landscape: the page is wider than high.
    const QRegularExpression groesse("([\\d.]+) x ([\\d.]+) pts");
    // A page size such as "842 x 595 pts (A4)" gives 842 and 595, width first.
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
    // The view returns the open editor of the current cell as its index widget. The text is typed
    // into that editor and not set in the table, because the test is about a note still being
    // edited.
    QWidget* editor = t->indexWidget(t->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Urlaubsplanung");
    // Called directly instead of by a mouse click, which could move the focus and so close the
    // editor before printing. The printout has to fetch the open text itself.
    f.BitBtnDruckenClick();

    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();
    const QString text = PdfText(pdf.datei);
    for (const char* erwartet : {"Übersicht aller Verbindungen im Logbuch \"Familie\"", "Bemerkungen", "0001",
                                 "00:02:05", "0000,24 DM", "00:06:00", "Urlaubsplanung", "ALLE", "AOL-Kostrix V 1.2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
}

TEST_F(LogbuchDruckTest, LangesLogbuchBrichtUmUndDruecktDenTitelNurEinmal) {
    u.Katalog({"Lang", "", "", "", ""}, 1);
    // The durations run from 100 to 219 seconds; 120 entries are more than one page holds, which
    // the page count below confirms.
    for (int i = 0; i < 120; ++i) u.PrivatEintrag(1, Zaehler(100 + i, 1, 12, 102, 1));
    TfrmPrivat f(u.z, *u.speicher, *u.messwerk, nullptr, nullptr);
    f.druck = pdf.Wege();
    f.show();
    f.BitBtnDruckenClick();
    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();

    const int seiten = PdfInfo(pdf.datei, "Pages").toInt();
    // Must stop the test: a failed pdfinfo gives 0 pages, and PdfText would take page 0 as the
    // whole document.
    ASSERT_GE(seiten, 2);
    EXPECT_TRUE(PdfText(pdf.datei, 1).contains("Übersicht aller Verbindungen"));
    const QString letzte = PdfText(pdf.datei, seiten);
    EXPECT_FALSE(letzte.contains("Übersicht aller Verbindungen"));
    // Later pages go on with the entries, without the column titles.
    EXPECT_FALSE(letzte.contains("Bemerkungen"));
    EXPECT_TRUE(PdfText(pdf.datei, 1).contains("Bemerkungen"));
    EXPECT_TRUE(letzte.contains("ALLE"));
    EXPECT_TRUE(letzte.contains("AOL-Kostrix V 1.2"));
    // The number of the last entry: the rows go on over the page break up to the end.
    EXPECT_TRUE(PdfText(pdf.datei).contains("0120"));
}

TEST_F(LogbuchDruckTest, OhnePdfWunschWirdNichtsGedruckt) {
    DruckWege w = pdf.Wege();
    // Replaces the consent alone; the other functions still record into `pdf`. A refusal is no
    // error, so neither a file nor a message may result.
    w.pdfAnbieten = [](QWidget*) { return false; };
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = w;
    f.show();
    f.BitBtnDruckenClick();
    EXPECT_FALSE(QFile::exists(pdf.datei));
    EXPECT_TRUE(pdf.fehler.isEmpty());
}

// The PDF takes the place of an older file at once, through a temporary file beside it: a
// link planted under a temporary name is not followed, and nothing of it stays behind.
TEST_F(LogbuchDruckTest, PdfErsetztDieAlteDateiAufEinmal) {
    {
        // The inner block closes the file before the printout replaces it.
        QFile alt(pdf.datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    const QString opfer = u.ordner.filePath("opfer");
    {
        QFile f(opfer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fremd");
    }
    // The links take the names ".druck.pdf.<process id>.0.tmp" to ".59.tmp" beside the target, and
    // each leads to `opfer`.
    const QString anfang = u.ordner.filePath(".druck.pdf." + QString::number(QCoreApplication::applicationPid()) + ".");
    for (int n = 0; n < 60; ++n) ASSERT_TRUE(QFile::link(opfer, anfang + QString::number(n) + ".tmp"));
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = pdf.Wege();
    f.show();
    f.BitBtnDruckenClick();
    EXPECT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join("\n").toStdString();
    EXPECT_TRUE(PdfText(pdf.datei).contains("ALLE"));
    QFile geblieben(opfer);
    // The old content shows that nothing was written through one of the links.
    ASSERT_TRUE(geblieben.open(QIODevice::ReadOnly));
    EXPECT_EQ(geblieben.readAll(), "fremd");
    // Removes the links themselves, not the file they lead to. This comes before the listing, so
    // that whatever is still found there was left by the printout.
    for (int n = 0; n < 60; ++n) QFile::remove(anfang + QString::number(n) + ".tmp");
    // Names with a leading dot are listed only with QDir::Hidden. The pattern begins with that dot
    // and so does not match the finished "druck.pdf".
    EXPECT_EQ(QDir(u.ordner.path()).entryList({".druck.pdf*"}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

TEST_F(LogbuchDruckTest, NichtSchreibbareDateiWirdGemeldet) {
    // The folder "fehlt" does not exist, hence ENOENT as the system's reason in the message.
    pdf.datei = u.ordner.filePath("fehlt/druck.pdf");
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = pdf.Wege();
    f.show();
    f.BitBtnDruckenClick();
    ASSERT_EQ(pdf.fehler.size(), 1);
    EXPECT_EQ(pdf.fehler[0], "Die Datei " + pdf.datei + " kann nicht geschrieben werden.\n" +
                                 QString::fromStdString(SystemGrund(ENOENT)));
    // A wait cursor has to be taken back on the failing path too, or it would stay over the whole
    // program.
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(LogbuchDruckTest, DruckerStehtDanachImHochformat) {
    // Three rows and two columns, with one width for each column. Cells are addressed column
    // first, so (0, 2) is the first cell of the last row.
    DruckTabelle t(3, 2);
    t.breiten = {45, 120};
    t.ZelleSetzen(0, 2, "ALLE");
    // One path can be written and the other cannot: the printer has to be back in portrait after a
    // failure as well.
    for (const QString& datei : {pdf.datei, u.ordner.filePath("fehlt/x.pdf")}) {
        // A new printer for each pass, set to landscape by hand, so that portrait at the end can
        // come only from the call under test.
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
    // Set before the window prints; the footer has to show this time to the second, not that of
    // the computer.
    u.uhr.jetzt.lokal = KodiereDatumZeit({1997, 1, 2}, {3, 4, 5});
    TfrmLogbuch f(u.z, *u.speicher, nullptr);
    f.druck = pdf.Wege();
    f.show();
    f.BitBtnDruckenClick();
    ASSERT_TRUE(pdf.fehler.isEmpty()) << pdf.fehler.join(";").toStdString();
    EXPECT_TRUE(PdfText(pdf.datei).contains("gedruckt am 02.01.1997 03:04:05 mit AOL-Kostrix V 1.2"));
}

namespace {

// The printer surface, recording every text with its width in the font it is drawn in, and
// every vertical line.
class Mitschrift : public Zeichenflaeche {
public:
    // Keeps a reference only: the wrapped surface must outlive the recorder.
    explicit Mitschrift(Zeichenflaeche& f) : f_(f) {}
    struct Text {
        int x, y, breite;
        std::string text;
    };
    std::vector<Text> texte;
    std::vector<std::array<int, 3>> senkrechte;  // x, top, bottom

    // Every call goes on to the real surface, so the layout is computed with the printer's true
    // measures and the PDF is really made.
    void AusrichtungSetzen(Ausrichtung a) override { f_.AusrichtungSetzen(a); }
    void Beginnen() override { f_.Beginnen(); }
    void NeueSeite() override { f_.NeueSeite(); }
    void Beenden() override { f_.Beenden(); }
    int SeitenHoehe() override { return f_.SeitenHoehe(); }
    // Notes the page width in passing; Breite() stays 0 until the layout has asked for it.
    int SeitenBreite() override { return breite_ = f_.SeitenBreite(); }
    int SchriftGroesse() override { return f_.SchriftGroesse(); }
    void SchriftGroesseSetzen(int p) override { f_.SchriftGroesseSetzen(p); }
    void FettSetzen(bool fett) override { f_.FettSetzen(fett); }
    void TextAusgeben(int x, int y, const std::string& t) override {
        // Measured at the moment of drawing, because size and boldness may change before the next
        // text and the same string would then have another width.
        texte.push_back({x, y, f_.TextBreite(t), t});
        f_.TextAusgeben(x, y, t);
    }
    int TextBreite(const std::string& t) override { return f_.TextBreite(t); }
    int TextHoehe(const std::string& t) override { return f_.TextHoehe(t); }
    void Linie(int x1, int y1, int x2, int y2) override {
        // Lines with equal x are vertical. Their ends are kept in the order given, and Zellenrand
        // relies on the first being the upper one.
        if (x1 == x2) senkrechte.push_back({x1, y1, y2});
        f_.Linie(x1, y1, x2, y2);
    }
    int Breite() const { return breite_; }

private:
    Zeichenflaeche& f_;
    int breite_ = 0;
};

}  // namespace

namespace {

// A printout of `t` into a PDF file on a page of `groesse`, at the printers' 300 units to the
// inch, as recorded on its way to the printer.
struct Ausdruck {
    // Texts and lines of all pages stand in the same lists without a page number, so positions are
    // unambiguous only for a printout of one page.
    std::vector<Mitschrift::Text> texte;
    std::vector<std::array<int, 3>> senkrechte;
    int seitenBreite = 0;
    // The right border of the cell a text stands in; -1 for the title and the footer.
    int Zellenrand(const Mitschrift::Text& text) const {
        // Takes the nearest vertical line to the right of the text among those whose height covers
        // its y. With lines at x 100, 400 and 700 from y 50 to 90, a text at (120, 50) gets 400,
        // and one at y 20 gets -1.
        int rand = -1;
        for (const auto& l : senkrechte)
            if (l[1] <= text.y && text.y < l[2] && l[0] > text.x && (rand < 0 || l[0] < rand)) rand = l[0];
        return rand;
    }
    // The right edge of the table: the largest x of any vertical line, or 0 if none was drawn.
    int Rechts() const {
        int rechts = 0;
        for (const auto& l : senkrechte) rechts = std::max(rechts, l[0]);
        return rechts;
    }
};

// Prints through the recorder and returns what it saw. The tests below judge these positions and
// widths, not the PDF itself.
Ausdruck Drucken(const DruckTabelle& t, QPageSize::PageSizeId groesse, const QString& datei) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(datei);
    drucker.setResolution(kDruckAufloesung);
    drucker.setPageSize(QPageSize(groesse));
    // Each object refers to the one declared before it, so this order also makes them end in the
    // right one.
    QtDruckflaeche flaeche(drucker);
    Mitschrift f(flaeche);
    ::TabelleDrucken(f, "Titel", t, "Fuss");
    return {f.texte, f.senkrechte, f.Breite()};
}

// The number of cells holding text. The tests compare it with the texts found inside cells, so
// that none goes missing unnoticed.
size_t Gefuellt(const DruckTabelle& t) {
    size_t n = 0;
    for (const std::string& z : t.zellen) n += !z.empty();
    return n;
}

}  // namespace

// The two windows' tables as they show them, on A4 and Letter: every column title and every
// value that the screen shows whole in its column ends inside its cell on paper as well.
TEST_F(LogbuchDruckTest, WasDerBildschirmGanzZeigtStehtGanzInSeinerZelle) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.Verbindung(95, Zaehler(95, 1, 12, 96, 16), false);
    u.z.Gesamt = Zaehler(1141, 9, 108, 1146, 16);
    u.Katalog({"Familie", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(3600, 24, 288, 3600, 170));
    TfrmLogbuch monat(u.z, *u.speicher, nullptr);
    monat.show();
    TfrmPrivat privat(u.z, *u.speicher, *u.messwerk, nullptr, nullptr);
    privat.show();
    auto* notiz = privat.findChild<LogbuchTabelle*>("TabelleLogbuch");
    notiz->ZelleSetzen(9, 1, "Recherche");
    const DruckTabelle tabellen[] = {DruckVorlage(*monat.findChild<LogbuchTabelle*>("TabelleLogbuch")),
                                     DruckVorlage(*notiz)};
    // Makes sure the long text of an aborted connection is really among the cells to be measured.
    ASSERT_EQ(tabellen[0].Zelle(2, 2), "***  Abbruch!!  ***");
    for (const DruckTabelle& t : tabellen) {
        ASSERT_GT(t.messtextBreite, 0);
        for (const auto groesse : {QPageSize::A4, QPageSize::Letter}) {
            const Ausdruck a = Drucken(t, groesse, pdf.datei);
            ASSERT_FALSE(a.senkrechte.empty());
            // The table has to leave the same margin on the right as kRandLinks on the left.
            EXPECT_LE(a.Rechts(), a.seitenBreite - kRandLinks);
            size_t zellen = 0;
            for (const auto& text : a.texte) {
                const int rand = a.Zellenrand(text);
                // Title and footer stand in no cell. A cell text that ran outside the grid would
                // be skipped here too, which is why the count after the loop must equal the filled
                // cells.
                if (rand < 0) continue;
                ++zellen;
                // The recorded start plus the recorded width is the text's right end, in printer
                // units; it may touch the border but not cross it.
                EXPECT_LE(text.x + text.breite, rand) << "\"" << text.text << "\" on " << a.seitenBreite;
            }
            EXPECT_EQ(zellen, Gefuellt(t));
        }
    }
}

// Columns dragged so wide, and values so long, that the table at the screen's scale would run
// off the paper: it is printed narrower, its last column ending inside the page, and every
// cell's text starts in its own cell.
TEST_F(LogbuchDruckTest, ZuBreiteTabelleBleibtGanzAufDemPapier) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    // Numbers of ten digits, most with a minus sign, make the row of totals as long as it can get.
    u.z.Gesamt = Zaehler(-2147483647, -2147483647, -2147483647, 2147483647, 2147483647);
    TfrmLogbuch monat(u.z, *u.speicher, nullptr);
    monat.show();
    auto* tabelle = monat.findChild<LogbuchTabelle*>("TabelleLogbuch");
    tabelle->SpaltenBreiteSetzen(2, 600);
    const DruckTabelle t = DruckVorlage(*tabelle);
    for (const auto groesse : {QPageSize::A4, QPageSize::Letter}) {
        const Ausdruck a = Drucken(t, groesse, pdf.datei);
        EXPECT_LE(a.Rechts(), a.seitenBreite - kRandLinks);
        // The narrowed table must also use the page. The allowance is less than one unit per
        // column, as rounding down may cost: with 9 columns and a limit of 3000, the edge must lie
        // from 2992 to 3000.
        EXPECT_GT(a.Rechts(), a.seitenBreite - kRandLinks - t.spalten);
        std::set<int> raender;
        for (const auto& l : a.senkrechte) raender.insert(l[0]);
        // The set drops repeated positions. One border more than there are columns means that no
        // column has shrunk to nothing.
        EXPECT_EQ(raender.size(), static_cast<size_t>(t.spalten + 1));
        size_t zellen = 0;
        // A text counts if its cell goes on for at least kZellAbstand after its start; -1 for
        // title and footer never does. Its end is not checked, since a narrowed column need not
        // hold the whole text.
        for (const auto& text : a.texte) zellen += a.Zellenrand(text) >= text.x + kZellAbstand;
        EXPECT_EQ(zellen, Gefuellt(t));
    }
}

// The remembered folder outlives the single dialog. The first check needs a process in which none
// has been remembered yet, so this test has to run before any other that stores one.
TEST(PdfDialogTest, OeffnetImDokumentenordnerUndMerktSichDenLetzten) {
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist; the home folder is expected
    // then.
    const QString erwartet = QDir(dokumente).exists() ? dokumente : QDir::homePath();
    {
        QFileDialog dialog;
        PdfDialogEinrichten(dialog);
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(erwartet).absolutePath());
    }
    QTemporaryDir anderer;
    // Takes the path of a file and keeps its folder; "juni.pdf" itself need not exist.
    SpeicherOrdnerMerken(anderer.filePath("juni.pdf"));
    QFileDialog dialog;
    PdfDialogEinrichten(dialog);
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(anderer.path()).absolutePath());
    // The program's other save dialogs follow the same folder, and the PDF dialog theirs.
    QFileDialog export_;
    SpeicherortEinrichten(export_, "Logbuch exportieren", "juni.csv", "CSV-Dateien (*.csv)", "csv");
    EXPECT_EQ(QDir(export_.directory()).absolutePath(), QDir(anderer.path()).absolutePath());
    QTemporaryDir dritter;
    SpeicherOrdnerMerken(dritter.filePath("verlauf.png"));
    QFileDialog wieder;
    PdfDialogEinrichten(wieder);
    EXPECT_EQ(QDir(wieder.directory()).absolutePath(), QDir(dritter.path()).absolutePath());
}

// "Datei&typ:" marks its shortcut letter instead of showing the "&", and the file list writes
// its dates day first, with the given separators, as the program does.
TEST(PdfDialogTest, DateitypOhneUndZeichenUndDatumWieImProgramm) {
    QTemporaryDir ordner;
    ASSERT_TRUE(AlteDateiAnlegen(ordner.path(), "alt.pdf"));

    QFileDialog dialog;
    PdfDialogEinrichten(dialog, Trenner{".", ":"});
    dialog.setDirectory(ordner.path());
    // Only the detail view shows columns; number 3, counted from 0, is the date of change.
    dialog.setViewMode(QFileDialog::Detail);
    for (auto* l : dialog.findChildren<QLabel*>())
        if (l->text().contains('&')) {
            // QLabel treats "&" as a shortcut mark only if the label has a buddy; without one it
            // would show the character.
            EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
        }

    // This view belongs to the dialog drawn by Qt itself; a dialog of the system would have no
    // such child.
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

// With no printer the standard ways ask in a warning box with "&Ja" and "&Nein", then for the
// file in the program's save dialog, whose folder the next save dialog of any kind opens in.
TEST(DruckWegeTest, PdfAngebotUndDateiWieDieAnderenRueckfragenUndSpeicherorte) {
    const DruckWege w = DruckWege::Standard();
    QString text;
    QStringList knoepfe;
    // The box blocks the call below, so the answer is queued first; the timer fires inside the
    // box's own event loop. Text and buttons are copied out because the box is gone once the click
    // has closed it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        QPushButton* ja = nullptr;
        for (auto* k : box->findChildren<QPushButton*>()) {
            knoepfe << k->text();
            if (k->text() == "&Ja") ja = k;
        }
        ASSERT_NE(ja, nullptr);
        ja->click();
    });
    EXPECT_TRUE(w.pdfAnbieten(nullptr));
    EXPECT_TRUE(text.startsWith("Es ist kein Drucker eingerichtet.")) << text.toStdString();
    // Sorted, so that the check does not depend on the order in which the box holds its buttons.
    knoepfe.sort();
    EXPECT_EQ(knoepfe, QStringList({"&Ja", "&Nein"}));

    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).absoluteFilePath("mai.pdf");
    QString titel;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        titel = dialog->windowTitle();
        dialog->selectFile(datei);
        // accept() is protected in QFileDialog and is therefore called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(w.pdfDateiWaehlen(nullptr), datei);
    EXPECT_EQ(titel, "Ausdruck als PDF-Datei speichern");
    // The underscore is needed because `export` is a C++ keyword. No folder is set in this test,
    // so the one found below was remembered by pdfDateiWaehlen.
    QFileDialog export_;
    SpeicherortEinrichten(export_, "Logbuch exportieren", "juni.csv", "CSV-Dateien (*.csv)", "csv");
    EXPECT_EQ(QDir(export_.directory()).absolutePath(), QDir(ordner.path()).absolutePath());
}

int main(int argc, char** argv) {
    // Has to happen before QApplication is created, which picks its platform then. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets need this object, so it exists before the first test runs. GoogleTest has by then
    // taken its own options out of the arguments.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
