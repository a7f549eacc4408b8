// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals window and the private logbooks window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/logbuch/Umgebung.h"

namespace {

// What the boxes were asked, and the answers the test gives.
struct Antworten {
    // Answer of the next warning box. It starts as yes, so a test that wants a refusal must set it
    // to false before the click.
    bool ja = true;
    // Answer of the next input box. Empty means the user cancelled, and it starts that way, so a
    // test that creates or renames a logbook has to set a name first.
    std::optional<QString> eingabe;
    QStringList gefragt;  // "titel|text" of every warning, error and hint
    QStringList eingaben;  // "titel|frage|vorschlag"
    // Kept apart from the boxes above, so a refused write does not disturb the counts taken on
    // gefragt.
    QStringList schreibfehler;

    // Builds box functions that record the call and return at once, where a real box would wait
    // for a user. Each lambda holds this pointer and reads the answers when it is called, so a
    // test may change ja or eingabe between two clicks. The object must therefore stay where it is
    // and outlive every window that got these functions.
    Rueckfragen Fragen() {
        Rueckfragen r;
        r.warnung = [this](QWidget*, const QString& t, const QString& x) {
            gefragt << t + "|" + x;
            return ja;
        };
        r.fehler = [this](QWidget*, const QString& t, const QString& x) { gefragt << t + "|" + x; };
        r.hinweis = [this](QWidget*, const QString& t, const QString& x) { gefragt << t + "|" + x; };
        r.schreibfehler = [this](QWidget*, const QString& x) { schreibfehler << x; };
        // The suggestion is recorded but does not influence the answer: a test gets back exactly
        // what it put into eingabe.
        r.eingabe = [this](QWidget*, const QString& t, const QString& f, const QString& v) {
            eingaben << t + "|" + f + "|" + v;
            return eingabe;
        };
        return r;
    }
};

// Raw bytes without text conversion, so comparisons notice changed line endings too. A file that
// cannot be opened gives a marker text, which keeps it distinct from an empty file.
QByteArray Lesen(const std::string& pfad) {
    QFile f(QString::fromStdString(pfad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// One row as text from column 0 on. Row 0 holds the titles and column 0 the entry numbers, so
// entry n stands in row n.
QStringList Zeile(const LogbuchTabelle& t, int r) {
    QStringList z;
    for (int c = 0; c < t.Spalten(); ++c) z << t.Zelle(c, r);
    return z;
}

// Every column at its designed width.
void ErwarteEntwurfsbreiten(const LogbuchTabelle& t, const std::vector<int>& entwurf) {
    // A failed ASSERT leaves just this helper, not the calling test. It keeps the loop below from
    // reading widths of columns that do not exist.
    ASSERT_EQ(t.Spalten(), int(entwurf.size()));
    for (size_t c = 0; c < entwurf.size(); ++c) EXPECT_EQ(t.SpaltenBreite(int(c)), entwurf[c]) << c;
}

// Plain aggregate, so the calls below can write a position and size as a braced list.
struct Rechteck {
    int x, y, w, h;
};
// Compares the position relative to the widget's own parent, as geometry() reports it. The name
// goes into the failure message, because the same check runs for many widgets.
void ErwarteGeometrie(const QWidget* w, Rechteck r, const char* name) {
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.w, r.h)) << name;
}

// Whether some pixel of the image area is purple text rather than black, grey or white.
bool HatLila(const QImage& bild, const QRect& bereich) {
    // The bounds are inclusive, since QRect::bottom() is y + height - 1. The area is used directly
    // as pixel coordinates, which matches widget coordinates at a device pixel ratio of 1.
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // The designed colour (128, 0, 128) passes: red and blue are over 90, green is 0 and
            // the difference is 0. White and light grey fail on green, black fails on red. The
            // margins leave room for the blended edge pixels of smoothed text.
            if (c.red() > 90 && c.blue() > 90 && c.green() < 40 && std::abs(c.red() - c.blue()) < 30) return true;
        }
    return false;
}

// Shared ground for both windows. A test sets up state in u, opens a window on it and then checks
// the table, the recorded boxes and the files. The windows are locals of the tests, so they are
// destroyed before the members their callbacks point to.
class LogbuchFensterTest : public ::testing::Test {
protected:
    Umgebung u;
    Antworten antworten;
    // Help topics in the order in which the windows asked for them.
    QStringList hilfe;

    // The window works on the same state object as the test, so values changed in u.z after
    // opening still take effect, such as a redirected file path. It is returned hidden: the test
    // calls show() once its data is ready.
    std::unique_ptr<TfrmLogbuch> Monatsfenster() {
        auto f = std::make_unique<TfrmLogbuch>(u.z, *u.speicher, [this](const QString& t) { hilfe << t; });
        // Set before the window is shown, so no click in a test can reach a box that waits for a
        // person.
        f->fragen = antworten.Fragen();
        return f;
    }
    // Looks the table up by its object name and expects it to exist. Both windows use the same
    // name, so the helper serves both.
    LogbuchTabelle& Tabelle(QWidget& f) { return *f.findChild<LogbuchTabelle*>("TabelleLogbuch"); }
};

}  // namespace

TEST_F(LogbuchFensterTest, LeeresLogbuchHatDreiZeilen) {
    // The order is seconds, units, phone cost in pfennigs, online seconds and online cost in
    // pfennigs. So 3725 appears as 01:02:05, 372 as 0003,72 DM and 1600 as 0016,00 DM, and the
    // last column adds the two costs to 0019,72 DM.
    u.z.Gesamt = Zaehler(3725, 31, 372, 3600, 1600);
    auto f = Monatsfenster();
    f->show();
    LogbuchTabelle& t = Tabelle(*f);
    // Titles, one empty row and the totals. Entries go between the titles and the empty row, so a
    // table with n entries has n + 3 rows.
    ASSERT_EQ(t.Zeilen(), 3);
    EXPECT_EQ(Zeile(t, 0), QStringList({"Eintrag", "Startdatum- /Zeit", "Stopdatum- /Zeit", "Verb.Dauer",
                                        "Einheiten", "Telefonkosten", "Onlinezeit", "Onlinekosten",
                                        "Gesamtkosten"}));
    EXPECT_EQ(Zeile(t, 1), QStringList(9, QString()));
    EXPECT_EQ(Zeile(t, 2), QStringList({"ALLE", "", "", "01:02:05", "000031", "0003,72 DM", "01:00:00",
                                        "0016,00 DM", "0019,72 DM"}));
    // The designed widths; the font is what gets smaller where a text would not fit.
    ErwarteEntwurfsbreiten(t, {45, 120, 120, 70, 65, 85, 65, 85, 85});
    EXPECT_EQ(f->windowTitle(), "Übersicht der monatl. Gesamtwerte...");
    EXPECT_EQ(f->objectName(), "frmLogbuch");
}

TEST_F(LogbuchFensterTest, DreiEintraegeGebenDerSummenzeileStartUndStopp) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.Verbindung(30, Zaehler(30, 1, 12, 36, 6));
    u.Verbindung(200, Zaehler(200, 2, 24, 204, 34), false);  // still running
    // The sums of the three connections: 1046 + 30 + 200 = 1276 seconds, 8 + 1 + 2 = 11 units, 96
    // + 12 + 24 = 132 pfennigs, 1050 + 36 + 204 = 1290 online seconds and 0 + 6 + 34 = 40
    // pfennigs.
    u.z.Gesamt = Zaehler(1276, 11, 132, 1290, 40);
    auto f = Monatsfenster();
    f->show();
    LogbuchTabelle& t = Tabelle(*f);
    ASSERT_EQ(t.Zeilen(), 6);
    // 1046 seconds are 17 minutes and 26 seconds, which is also the distance between start and
    // stop. The online time of 1050 seconds has its own column and shows 00:17:30.
    EXPECT_EQ(Zeile(t, 1), QStringList({"0001", "03.03.1996 20:00:00", "03.03.1996 20:17:26", "00:17:26", "000008",
                                        "0000,96 DM", "00:17:30", "0000,00 DM", "0000,96 DM"}));
    // An entry without an end shows this text where the stop time would stand.
    EXPECT_EQ(t.Zelle(2, 3), "***  Abbruch!!  ***");
    EXPECT_EQ(t.Zelle(0, 3), "0003");
    EXPECT_EQ(Zeile(t, 4), QStringList(9, QString()));
    EXPECT_EQ(t.Zelle(0, 5), "ALLE");
    // The totals row spans the whole period: its start comes from the first entry and its stop
    // from the last one. As the last one is still open, the totals show the same text instead of a
    // time.
    EXPECT_EQ(t.Zelle(1, 5), t.Zelle(1, 1));
    EXPECT_EQ(t.Zelle(2, 5), t.Zelle(2, 3));
    EXPECT_EQ(t.Zelle(4, 5), "000011");
}

TEST_F(LogbuchFensterTest, FehlenderEintragZeigtNurNummerUndDM) {
    // The counter claims two entries although none was written, so reading them yields nothing.
    u.z.LogbuchIndex = 2;
    auto f = Monatsfenster();
    f->show();
    // The row is still shown. Its number comes from the position in the table, and the amounts are
    // blank apart from the currency that is appended to them.
    EXPECT_EQ(Zeile(Tabelle(*f), 2), QStringList({"0002", "", "", "", "", " DM", "", " DM", " DM"}));
}

TEST_F(LogbuchFensterTest, LoeschenBeginntDieNeuePeriodeMitDerGrundgebuehr) {
    // 15,00 DM in pfennigs. It is the amount a new period starts with, and the totals below must
    // show it.
    u.z.OnlineGrundkosten = 1500;
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.z.Gesamt = Zaehler(1046, 8, 96, 1050, 990);
    auto f = Monatsfenster();
    f->show();
    ASSERT_EQ(Tabelle(*f).Zeilen(), 4);

    // A real mouse event instead of a call to the slot, so the connection between button and slot
    // is tested as well.
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnLoeschen"), Qt::LeftButton);
    // Ends the test before the next line would read an element that is not there.
    ASSERT_EQ(antworten.gefragt.size(), 1);
    EXPECT_EQ(antworten.gefragt[0],
              "Warnung|Sind sie sicher, daß Sie alle Einträge im Logbuch löschen wollen ? "
              "Die Gesamtwerte werden dabei ebenfalls zurückgesetzt.");
    LogbuchTabelle& t = Tabelle(*f);
    ASSERT_EQ(t.Zeilen(), 3);
    // The 990 pfennigs from before are gone and the base charge stands alone: 0,00 + 15,00 = 15,00
    // DM. The period thus starts with costs although nobody has been online yet.
    EXPECT_EQ(Zeile(t, 2), QStringList({"ALLE", "", "", "00:00:00", "000000", "0000,00 DM", "00:00:00",
                                        "0015,00 DM", "0015,00 DM"}));
    // Both sides have to be empty, the counter in memory and the entry in the file. Reading an
    // entry that does not exist gives an empty string.
    EXPECT_EQ(u.z.LogbuchIndex, 0);
    EXPECT_EQ(u.speicher->LogbuchEintragLesen(1), "");
}

TEST_F(LogbuchFensterTest, NeinAendertNichts) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.z.Gesamt = Zaehler(1046, 8, 96, 1050, 990);
    // Brings the files up to the state set above before their bytes are read. Otherwise the
    // comparison at the end would start from files that lack these totals.
    u.speicher->ProgrammSpeichern();
    const QByteArray ini = Lesen(u.z.IniPfad), log = Lesen(u.z.LogPfad);
    const TZaehler gesamt = u.z.Gesamt;
    antworten.ja = false;
    auto f = Monatsfenster();
    f->show();
    // A copy of the cells taken before the click. It is compared with a fresh one afterwards,
    // which covers all rows and columns at once.
    const DruckTabelle vorher = Tabelle(*f).Druckbild();

    f->BitBtnLoeschenClick();
    EXPECT_EQ(antworten.gefragt.size(), 1);
    EXPECT_EQ(Tabelle(*f).Druckbild().zellen, vorher.zellen);
    EXPECT_EQ(u.z.Gesamt, gesamt);
    EXPECT_EQ(u.z.LogbuchIndex, 1);
    // Comparing bytes also catches a write that would leave the values in memory as they were.
    EXPECT_EQ(Lesen(u.z.IniPfad), ini);
    EXPECT_EQ(Lesen(u.z.LogPfad), log);
}

TEST_F(LogbuchFensterTest, VerweigertesSchreibenBehaeltDieAltenZeilen) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    auto f = Monatsfenster();
    f->show();
    const DruckTabelle vorher = Tabelle(*f).Druckbild();
    // Changed after the window has read its data, so just the write fails. The folder does not
    // exist, so opening the file ends with ENOENT, whose text is expected in the message.
    u.z.IniPfad = u.ordner.filePath("fehlt/TARIMET.INI").toStdString();

    f->BitBtnLoeschenClick();
    ASSERT_EQ(antworten.schreibfehler.size(), 1);
    EXPECT_EQ(antworten.schreibfehler[0], "Kann nicht nach " + QString::fromStdString(u.z.IniPfad) + " schreiben\n" +
                                              QString::fromStdString(SystemGrund(ENOENT)));
    // The user had agreed, as ja is true by default, yet the old rows stay because the deletion
    // could not be stored.
    EXPECT_EQ(Tabelle(*f).Druckbild().zellen, vorher.zellen);
}

TEST_F(LogbuchFensterTest, HilfeUndZurueck) {
    auto f = Monatsfenster();
    f->show();
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnHilfe"), Qt::LeftButton);
    // The topic arrives through the callback given to the window in Monatsfenster().
    EXPECT_EQ(hilfe, QStringList{"Topic_20000"});
    QTest::mouseClick(f->findChild<QPushButton*>("BitBtnOK"), Qt::LeftButton);
    // Both are checked because a dialog can be hidden without having been accepted.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(LogbuchFensterTest, MonatsfensterTexteUndSchriften) {
    auto f = Monatsfenster();
    const auto* kopf = f->findChild<QLabel*>("Label1");
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(kopf->text(), "Übersicht über alle gespeicherten Verbindungen:");
    // pixelSize() gives -1 for a font set in points, so this also makes sure that the size is
    // fixed in pixels and does not depend on the screen resolution.
    EXPECT_EQ(kopf->font().pixelSize(), 24);
    EXPECT_TRUE(kopf->font().bold() && kopf->font().italic() && kopf->font().underline());
    EXPECT_EQ(kopf->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    const auto* memo = f->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isEnabled());
    // Split at the line breaks, so the breaks themselves are part of the check. The blanks at the
    // end of some lines belong to the text.
    EXPECT_EQ(memo->toPlainText().split('\n'),
              QStringList({"Löschen Sie Ihr Logbuch monatlich jeweils nach der Abrechnung Ihrer Onlinegebühren "
                           "durch AOL. ",
                           "Den Tag Ihrer Abrechnung erfahren Sie im AOL unter dem Kennwort \"KONTOSTAND\".",
                           "Wenn Sie den Abrechnungstag unter \"Optionen - Grunddaten\" angeben, werden Sie "
                           "monatlich an das ",
                           "Löschen des Logbuches erinnert."}));
    // The ampersand marks the shortcut letter and belongs to text(), although the button does not
    // draw it as such.
    const std::pair<const char*, const char*> knoepfe[] = {
        {"BitBtnOK", "&Zurück"}, {"BitBtnDrucken", "&Drucken"}, {"BitBtnLoeschen", "&Löschen"}, {"BitBtnHilfe", "&Hilfe"}};
    for (auto [name, text] : knoepfe) {
        const auto* k = f->findChild<QPushButton*>(name);
        ASSERT_NE(k, nullptr) << name;
        EXPECT_EQ(k->text(), text);
        EXPECT_TRUE(k->font().bold());
        EXPECT_EQ(k->font().pixelSize(), 12);
    }
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(LogbuchFensterTest, MonatsfensterLayoutNormalUndMaximiert) {
    auto f = Monatsfenster();
    f->show();
    // Every number below is relative to this size, so a different size ends the test here instead
    // of failing each check in turn.
    ASSERT_EQ(f->size(), QSize(632, 445));
    ErwarteGeometrie(f->findChild<QLabel*>("Label1"), {10, 10, 612, 25}, "Label1");
    ErwarteGeometrie(&Tabelle(*f), {10, 50, 612, 235}, "TabelleLogbuch");
    ErwarteGeometrie(f->findChild<QPlainTextEdit*>("Memo1"), {10, 305, 612, 70}, "Memo1");
    const char* reihe[] = {"BitBtnOK", "BitBtnDrucken", "BitBtnLoeschen", "BitBtnHilfe"};
    // Four buttons of 120 with gaps of 10 take 510 pixels. Centred in 632 they start at (632 -
    // 510) / 2 = 61 and follow each other in steps of 130.
    const int links[] = {61, 191, 321, 451};
    for (int i = 0; i < 4; ++i) ErwarteGeometrie(f->findChild<QPushButton*>(reihe[i]), {links[i], 395, 120, 33}, reihe[i]);

    f->showMaximized();
    // Lets the resize events through, so that the children have their new places before they are
    // measured.
    QApplication::processEvents();
    const int w = f->width(), h = f->height();
    // Without this the checks below could pass on a window that never grew, since their formulas
    // also hold for 632 by 445.
    ASSERT_GT(w, 632);
    ErwarteGeometrie(f->findChild<QLabel*>("Label1"), {10, 10, w - 20, 25}, "Label1 maximiert");
    // The table takes all the extra height: at 445 the formula gives 445 - 210 = 235, the normal
    // height. The memo and the buttons keep their height and their distance to the lower edge.
    ErwarteGeometrie(&Tabelle(*f), {10, 50, w - 20, h - 210}, "TabelleLogbuch maximiert");
    ErwarteGeometrie(f->findChild<QPlainTextEdit*>("Memo1"), {10, h - 140, w - 20, 70}, "Memo1 maximiert");
    for (int i = 0; i < 4; ++i)
        ErwarteGeometrie(f->findChild<QPushButton*>(reihe[i]), {(w - 510) / 2 + 130 * i, h - 50, 120, 33}, reihe[i]);

    f->showNormal();
    QApplication::processEvents();
    ASSERT_EQ(f->size(), QSize(632, 445));
    // The way back must end at the same place, so nothing may be carried over from the maximised
    // layout.
    ErwarteGeometrie(f->findChild<QPushButton*>("BitBtnOK"), {61, 395, 120, 33}, "BitBtnOK wieder normal");
}

TEST_F(LogbuchFensterTest, NurDieSummenzeileIstLila) {
    u.Verbindung(1046, Zaehler(1046, 8, 96, 1050, 0));
    u.z.Gesamt = Zaehler(1046, 8, 96, 1050, 990);
    auto f = Monatsfenster();
    f->show();
    LogbuchTabelle& t = Tabelle(*f);
    // A selected or current cell is painted in highlight colours, which could hide the purple or
    // be taken for it. Both are removed before the picture is taken.
    t.clearSelection();
    t.setCurrentIndex(QModelIndex());
    QApplication::processEvents();
    const QImage bild = t.grab().toImage();
    // Where the cells begin inside the picture. Above this point lie the titles, left of it the
    // fixed column with the entry numbers.
    const QPoint ursprung = t.viewport()->mapTo(&t, QPoint(0, 0));
    // The totals row is the last row of cells (widget row 2); the entry row is row 0.
    auto zeilenBereich = [&](int r) {
        // The full width, fixed column included. The height is one less than the row, which leaves
        // out the grid line. Rows here count from 0 without the titles, so they are one lower than
        // in Zelle().
        return QRect(0, ursprung.y() + t.rowViewportPosition(r), bild.width(), t.rowHeight(r) - 1);
    };
    EXPECT_TRUE(HatLila(bild, zeilenBereich(2)));
    EXPECT_FALSE(HatLila(bild, zeilenBereich(0)));
    EXPECT_FALSE(HatLila(bild, QRect(0, 0, bild.width(), ursprung.y())));  // titles
    // The fixed cell "ALLE" is purple too.
    EXPECT_TRUE(HatLila(bild, QRect(0, ursprung.y() + t.rowViewportPosition(2), ursprung.x(), t.rowHeight(2) - 1)));
}

// ---------------------------------------------------------------------------------------------
// The private logbooks window.

namespace {

// Adds what the second window needs to the shared state, so the box answers and the help list work
// the same way in both groups of tests.
class PrivatFensterTest : public LogbuchFensterTest {
protected:
    // Counts how often the window asked for the main window's label to be refreshed. Tests use it
    // to tell a completed exit from a refused one.
    int labelAktualisiert = 0;

    // Takes two things more than the monthly window: the measuring part, because a change of
    // logbook can happen during a connection, and the callback for the label.
    std::unique_ptr<TfrmPrivat> Privatfenster() {
        auto f = std::make_unique<TfrmPrivat>(
            u.z, *u.speicher, *u.messwerk, [this] { ++labelAktualisiert; },
            [this](const QString& t) { hilfe << t; });
        f->fragen = antworten.Fragen();
        return f;
    }
    // The names from top to bottom. Free places are not listed, so a row in this list is not the
    // same as a place in the catalogue.
    static QStringList Liste(QWidget& f) {
        QStringList l;
        auto* liste = f.findChild<QListWidget*>("ListBox1");
        for (int i = 0; i < liste->count(); ++i) l << liste->item(i)->text();
        return l;
    }
    static QString LabelText(QWidget& f) { return f.findChild<QLabel*>("LabelLogbuch")->text(); }
    // Sends a mouse event, so a disabled button would not react, just as for a user.
    static void Klick(QWidget& f, const char* knopf) {
        QTest::mouseClick(f.findChild<QPushButton*>(knopf), Qt::LeftButton);
    }
};

// Totals of a logbook without entries. There is one cell more than in the monthly table: the
// column for notes, which stays empty in this row.
const QStringList kNullSummen{"ALLE", "", "", "00:00:00", "000000", "0000,00 DM", "00:00:00", "0000,00 DM",
                              "0000,00 DM", ""};

}  // namespace

TEST_F(PrivatFensterTest, OhneLogbuch) {
    auto f = Privatfenster();
    f->show();
    EXPECT_TRUE(Liste(*f).isEmpty());
    // Without an active logbook the name is empty, but the quotation marks remain.
    EXPECT_EQ(LabelText(*f), "gespeicherte Verbindungen im Logbuch \"\"...");
    LogbuchTabelle& t = Tabelle(*f);
    ASSERT_EQ(t.Zeilen(), 3);
    EXPECT_EQ(t.Zelle(9, 0), "Bemerkungen");
    ErwarteEntwurfsbreiten(t, {45, 120, 120, 70, 65, 85, 65, 85, 85, 100});
    EXPECT_EQ(Zeile(t, 2), kNullSummen);

    // Nothing to rename, delete or empty: no question is asked.
    for (const char* k : {"BitBtnAendern", "BitBtnLoeschen", "BitBtnLeeren"}) Klick(*f, k);
    EXPECT_TRUE(antworten.gefragt.isEmpty());
    EXPECT_TRUE(antworten.eingaben.isEmpty());

    Klick(*f, "BitBtnOK");
    // Leaving refreshes the label even when there was no logbook to save.
    EXPECT_EQ(labelAktualisiert, 1);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->windowTitle(), "private Logbücher...");
    EXPECT_EQ(f->findChild<QGroupBox*>("GroupBox1")->title(), " verfügbare Logbücher: ");
}

TEST_F(PrivatFensterTest, FuenfLogbuecherSindDieGrenze) {
    // All five places are taken and the third is active. The active place counts from 1.
    u.Katalog({"A", "B", "C", "D", "E"}, 3);
    const QByteArray log = Lesen(u.z.LogPfad);
    auto f = Privatfenster();
    f->show();
    Klick(*f, "BitBtnNeu");
    // The limit is checked before the name is asked for, so the list of inputs stays empty.
    EXPECT_EQ(antworten.gefragt, QStringList{"Fehler|Sie können nur max. 5 private Logbücher erstellen!"});
    EXPECT_TRUE(antworten.eingaben.isEmpty());
    EXPECT_EQ(u.z.PrivatAnzahl, 5);
    EXPECT_EQ(Lesen(u.z.LogPfad), log);
}

TEST_F(PrivatFensterTest, NeuesLogbuchNimmtDieErsteFreieStelle) {
    // An empty name marks a free place, so places 1 and 3 are taken and 2, 4 and 5 are free.
    u.Katalog({"Arbeit", "", "Chat", "", ""}, 1);
    antworten.eingabe = "Familie";
    auto f = Privatfenster();
    f->show();
    EXPECT_EQ(Liste(*f), QStringList({"Arbeit", "Chat"}));
    Klick(*f, "BitBtnNeu");
    // The suggested number is one more than the two existing logbooks. It is not the number of the
    // place, which will be 2.
    EXPECT_EQ(antworten.eingaben, QStringList{"neues Logbuch anlegen...|Bezeichnung eingeben|Logbuch 3"});
    EXPECT_EQ(u.z.PrivatIndex, 2);
    EXPECT_EQ(u.z.PrivatAnzahl, 3);
    EXPECT_EQ(Liste(*f), QStringList({"Arbeit", "Familie", "Chat"}));
    // Place 2 becomes row 1 because place 1 is taken and rows count from 0. The new logbook is
    // active and selected at once.
    EXPECT_EQ(f->findChild<QListWidget*>("ListBox1")->currentRow(), 1);
    EXPECT_EQ(LabelText(*f), "gespeicherte Verbindungen im Logbuch \"Familie\"...");
}

TEST_F(PrivatFensterTest, AbgebrochenOderFreiplatzNameAendertNichts) {
    u.Katalog({"Arbeit", "", "", "", ""}, 1);
    const QByteArray log = Lesen(u.z.LogPfad);
    auto f = Privatfenster();
    f->show();
    // The first round cancels both boxes: no hint appears and nothing is written.
    antworten.eingabe = std::nullopt;
    Klick(*f, "BitBtnNeu");
    Klick(*f, "BitBtnAendern");
    // This text stands for a free place in the file, so a logbook of that name would be lost when
    // read back. Creating and renaming both have to refuse it.
    antworten.eingabe = "???";
    Klick(*f, "BitBtnNeu");
    Klick(*f, "BitBtnAendern");
    // With blanks round it the name would still read back as the mark of a free place.
    antworten.eingabe = " ??? ";
    Klick(*f, "BitBtnNeu");
    // Two cancelled inputs, two with the plain mark and one with blanks round it. The last three
    // each cause a hint.
    EXPECT_EQ(antworten.eingaben.size(), 5);
    // Renaming suggests the present name, not a numbered one.
    EXPECT_EQ(antworten.eingaben[1], "Logbuchbezeichnung ändern...|Bezeichnung eingeben|Arbeit");
    ASSERT_EQ(antworten.gefragt.size(), 3);
    EXPECT_TRUE(antworten.gefragt[0].startsWith("Hinweis|Die Bezeichnung \"???\""));
    EXPECT_TRUE(antworten.gefragt[2].startsWith("Hinweis|")) << antworten.gefragt[2].toStdString();
    EXPECT_EQ(u.z.PrivatAnzahl, 1);
    EXPECT_EQ(u.z.PrivatBeschreibung[1], "Arbeit");
    EXPECT_EQ(Lesen(u.z.LogPfad), log);

    // Counter-check: the same button works as soon as the name is acceptable.
    antworten.eingabe = "Büro";
    Klick(*f, "BitBtnAendern");
    EXPECT_EQ(u.z.PrivatBeschreibung[1], "Büro");
    EXPECT_EQ(Liste(*f), QStringList{"Büro"});
}

TEST_F(PrivatFensterTest, LoeschenDesErstenMachtDasNaechsteAktiv) {
    // The gap at place 3 shows that places are not moved up: after the deletion B is still at
    // place 2 and D at place 4.
    u.Katalog({"A", "B", "", "D", ""}, 1);
    auto f = Privatfenster();
    f->show();
    Klick(*f, "BitBtnLoeschen");
    EXPECT_EQ(antworten.gefragt, QStringList{"Warnung|Sind sie sicher, daß Sie das Logbuch \"A\" löschen wollen ? "});
    // The next taken place after 1 becomes active. It is place 2 but row 0 in the list, as place 1
    // is now free.
    EXPECT_EQ(u.z.PrivatIndex, 2);
    EXPECT_EQ(u.z.PrivatAnzahl, 2);
    EXPECT_EQ(Liste(*f), QStringList({"B", "D"}));
    EXPECT_EQ(f->findChild<QListWidget*>("ListBox1")->currentRow(), 0);
}

TEST_F(PrivatFensterTest, LeerenBehaeltDenNamen) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    auto f = Privatfenster();
    f->show();
    ASSERT_EQ(Tabelle(*f).Zeilen(), 4);
    // The first click is refused and must leave the four rows alone. The second one is confirmed.
    antworten.ja = false;
    Klick(*f, "BitBtnLeeren");
    EXPECT_EQ(Tabelle(*f).Zeilen(), 4);
    antworten.ja = true;
    Klick(*f, "BitBtnLeeren");
    EXPECT_EQ(antworten.gefragt.last(),
              "Warnung|Sind sie sicher, daß Sie alle Einträge im Logbuch \"A\" löschen wollen ? ");
    // Emptying removes the entries, while the logbook keeps its place and its name. That is the
    // difference from deleting it.
    EXPECT_EQ(Liste(*f), QStringList{"A"});
    ASSERT_EQ(Tabelle(*f).Zeilen(), 3);
    EXPECT_EQ(Zeile(Tabelle(*f), 2), kNullSummen);
}

TEST_F(PrivatFensterTest, EintragUndSummen) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.PrivatEintrag(1, Zaehler(3600, 10, 120, 3600, 170));
    auto f = Privatfenster();
    f->show();
    LogbuchTabelle& t = Tabelle(*f);
    ASSERT_EQ(t.Zeilen(), 5);
    // Columns 3 to 8, from the duration to the total cost. 125 seconds are 00:02:05, and 0,24 +
    // 0,00 DM gives 0,24 DM.
    EXPECT_EQ(Zeile(t, 1).mid(3, 6), QStringList({"00:02:05", "000002", "0000,24 DM", "00:06:00", "0000,00 DM",
                                                  "0000,24 DM"}));
    EXPECT_EQ(t.Zelle(0, 1), "0001");
    EXPECT_EQ(t.Zelle(1, 1), "03.03.1996 20:00:00");
    // 100 seconds after the start, although the duration column says 125. The times and the
    // duration are stored separately and neither is worked out from the other.
    EXPECT_EQ(t.Zelle(2, 1), "03.03.1996 20:01:40");
    // The test sets no totals, they come from the entries: 125 + 3600 = 3725 seconds, 2 + 10
    // units, 24 + 120 = 144 pfennigs, 360 + 3600 = 3960 online seconds, and 1,44 + 1,70 = 3,14 DM.
    EXPECT_EQ(Zeile(t, 4), QStringList({"ALLE", "03.03.1996 20:00:00", t.Zelle(2, 2), "01:02:05", "000012",
                                        "0001,44 DM", "01:06:00", "0001,70 DM", "0003,14 DM", ""}));
    // The cursor and its editor wait in the first entry's note.
    EXPECT_EQ(t.AktuelleSpalte(), 9);
    EXPECT_EQ(t.AktuelleZeile(), 1);
}

TEST_F(PrivatFensterTest, BemerkungVon60ZeichenWirdGanzGespeichertUnd50Gezeigt) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    const QString sechzig = QString("Recherche zu Tarifen im Netz, Teil ") + QString(25, QChar('x'));
    // 35 characters of text and 25 times x. The length must be over 50 for the test to tell saving
    // from showing.
    ASSERT_EQ(sechzig.size(), 60);
    auto f = Privatfenster();
    f->show();
    LogbuchTabelle& t = Tabelle(*f);

    // Typed into the editor that stands in the note cell.
    QWidget* editor = t.indexWidget(t.currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, sechzig);
    // The text is still in the open editor. Leaving has to take it over into the cell before the
    // entry is saved.
    f->BitBtnOKClick();
    EXPECT_EQ(QString::fromStdString(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung), sechzig);

    f->show();
    // Showing the window again fills the table from the file, and the cell takes 50 characters of
    // the stored 60.
    EXPECT_EQ(t.Zelle(9, 1), sechzig.left(50));
    f->BitBtnOKClick();
    // Saving writes what the table holds. Having been shown once, the note is therefore stored
    // with 50 characters, even if nobody edited it.
    EXPECT_EQ(QString::fromStdString(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung),
              sechzig.left(50));
}

TEST_F(PrivatFensterTest, NurDieBemerkungsspalteWirdAktuell) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    auto f = Privatfenster();
    f->show();
    LogbuchTabelle& t = Tabelle(*f);
    t.scrollToTop();
    auto mitte = [&](int spalte, int zeile) {
        // Table coordinates count the titles and the fixed column, model coordinates do not, hence
        // one less in both directions. Column 9, row 2 is the model's row 1, column 8.
        return t.visualRect(t.model()->index(zeile - 1, spalte - 1)).center();
    };
    // The columns are wider than the window. A cell outside the visible part would put the click
    // beside the viewport.
    t.scrollTo(t.model()->index(1, 2));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, mitte(3, 2));
    // A click on a start or stop time changes neither column nor row: the cursor stays in the
    // first entry's note instead of moving to the note of the row clicked.
    EXPECT_EQ(t.AktuelleSpalte(), 9);
    EXPECT_EQ(t.AktuelleZeile(), 1);
    EXPECT_FALSE(t.selectionModel()->isSelected(t.model()->index(1, 2)));
    // The keyboard must not get out of the note column either.
    QTest::keyClick(t.viewport(), Qt::Key_Left);
    EXPECT_EQ(t.AktuelleSpalte(), 9);

    t.scrollTo(t.model()->index(1, 8));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, mitte(9, 2));
    EXPECT_EQ(t.AktuelleSpalte(), 9);
    // In the note column a click does move the cursor, here to the second entry.
    EXPECT_EQ(t.AktuelleZeile(), 2);
    // Only the note cells can be edited.
    EXPECT_FALSE(t.model()->flags(t.model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(t.model()->flags(t.model()->index(0, 8)) & Qt::ItemIsEditable);
}

TEST_F(PrivatFensterTest, TastaturSchreibtBemerkungenUndTabVerlaesstDieTabelle) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    auto f = Privatfenster();
    f->show();
    f->activateWindow();
    // Keyboard focus exists in the active window alone. Until then focusWidget() may be null and
    // the keys would go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    LogbuchTabelle& t = Tabelle(*f);

    // Typing right away goes into the first entry's note; the arrow keys move between notes.
    ASSERT_TRUE(QApplication::focusWidget() && t.isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), "eins");
    // focusWidget() is asked again for each key, because moving to the next note puts the focus
    // into another editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClicks(QApplication::focusWidget(), "zwei");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab leaves the table instead of going to the next cell, and the note typed last has to be in
    // its cell by then.
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QPushButton*>("BitBtnOK"));
    EXPECT_EQ(t.Zelle(9, 1), "eins");
    EXPECT_EQ(t.Zelle(9, 2), "zwei");

    // Enter on the focused "&Zurück" leaves and saves.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung, "eins");
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 2)).Bemerkung, "zwei");
}

TEST_F(LogbuchFensterTest, TabVerlaesstDieMonatstabelle) {
    u.Verbindung(30, Zaehler(30, 1, 12, 36, 6));
    auto f = Monatsfenster();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    LogbuchTabelle& t = Tabelle(*f);
    // The monthly table has no editor to type into, so the focus is set on the table itself.
    t.setFocus();
    QTest::keyClick(&t, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QPushButton*>("BitBtnOK"));

    // Enter presses the button that has the focus; elsewhere it is "&Zurück", the default.
    antworten.ja = false;
    auto* loeschen = f->findChild<QPushButton*>("BitBtnLoeschen");
    loeschen->setFocus();
    QTest::keyClick(loeschen, Qt::Key_Return);
    EXPECT_EQ(antworten.gefragt.size(), 1);
    EXPECT_TRUE(f->isVisible());
    t.setFocus();
    QTest::keyClick(&t, Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Still the one question from before: Enter in the table pressed the default button and did
    // not reach the delete button.
    EXPECT_EQ(antworten.gefragt.size(), 1);
}

TEST_F(PrivatFensterTest, WahlInDerListeWaehrendEinerVerbindung) {
    u.Katalog({"A", "B", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.PrivatEintrag(2, Zaehler(50, 1, 12, 60, 0));
    // A connection runs and is recorded in A as its entry 0002 for 30 seconds by now.
    u.z.IstOnline = true;
    u.z.PrivatIndex = 1;
    // Marks the running entry as not yet written, so the write below appends it to A instead of
    // replacing entry 1.
    u.z.PrivatEintrag.Neu = true;
    u.z.PrivatEintrag.Startzeit = u.uhr.jetzt.lokal;
    // Both clocks are noted: the local time for the start shown in the table, the monotonic one as
    // the starting point for the length.
    u.z.PrivatEintrag.StartMonotonMs = u.uhr.jetzt.monotonMs;
    u.z.PrivatEintrag.Zaehler = Zaehler(0, 1, 12, 6, 1);
    u.speicher->PrivatEintragSchreiben();
    ASSERT_EQ(u.z.PrivatEintraege[1], 2);
    // The entry was written with a length of 0. The 30 seconds exist just on the clock until
    // something closes the entry.
    u.uhr.Vor(30);

    auto f = Privatfenster();
    f->show();
    Tabelle(*f).ZelleSetzen(9, 1, "Notiz");
    auto* liste = f->findChild<QListWidget*>("ListBox1");
    liste->setCurrentRow(1);  // as a click on "B" does
    QApplication::processEvents();

    EXPECT_EQ(u.z.PrivatIndex, 2);
    const PrivateZeile geschlossen = PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 2));
    // Changing the logbook first closes the running entry in the old one, with the time up to this
    // moment.
    EXPECT_EQ(geschlossen.Zeit, 30);
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung, "Notiz");
    // The rest of the connection counts as a new entry in B and starts from zero units, so what A
    // has recorded is not counted twice.
    EXPECT_TRUE(u.z.PrivatEintrag.Neu);
    EXPECT_EQ(u.z.PrivatEintrag.Zaehler.Einheiten, 0);
    EXPECT_EQ(LabelText(*f), "gespeicherte Verbindungen im Logbuch \"B\"...");
    // One entry and the three fixed rows. The new stretch is not yet written, so B does not show
    // it.
    EXPECT_EQ(Tabelle(*f).Zeilen(), 4);
    // The main window's label is brought up to date only by "&Zurück".
    EXPECT_EQ(labelAktualisiert, 0);
}

TEST_F(PrivatFensterTest, KlickInDieListeWaehltAuchDasSchonGewaehlteLogbuch) {
    u.Katalog({"A", "B", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.PrivatEintrag(2, Zaehler(50, 1, 12, 60, 0));
    auto f = Privatfenster();
    f->show();
    auto* liste = f->findChild<QListWidget*>("ListBox1");
    // The row to be clicked is already the current one. The list reports no change for such a
    // click, so the window has to react to the click itself.
    ASSERT_EQ(liste->currentRow(), 0);
    auto klick = [&](int zeile) {
        // A real click on the middle of the item, as setCurrentRow() would do nothing for the row
        // that is already current.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(zeile)).center());
        QApplication::processEvents();
    };

    // Clicking the active logbook saves the notes typed so far.
    Tabelle(*f).ZelleSetzen(9, 1, "Notiz");
    klick(0);
    EXPECT_EQ(u.z.PrivatIndex, 1);
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung, "Notiz");
    EXPECT_EQ(Tabelle(*f).Zelle(9, 1), "Notiz");

    // A click that moves the choice chooses once: B's notes are not saved straight away, so its
    // line keeps its 81 characters without a bar for a note.
    klick(1);
    EXPECT_EQ(u.z.PrivatIndex, 2);
    EXPECT_EQ(u.speicher->PrivatEintragLesen(2, 1).size(), 81u);
    EXPECT_EQ(LabelText(*f), "gespeicherte Verbindungen im Logbuch \"B\"...");
}

TEST_F(PrivatFensterTest, LoeschenWaehrendEinerVerbindungUeberschreibtNichtsImNaechstenLogbuch) {
    u.Katalog({"A", "B", "", "", ""}, 1);
    u.PrivatEintrag(2, Zaehler(50, 1, 12, 60, 0));
    // Kept as the stored line, to show later that nobody has written over it.
    const std::string letzterVonB = u.speicher->PrivatEintragLesen(2, 1);
    u.z.IstOnline = true;
    u.z.PrivatIndex = 1;
    u.z.PrivatEintrag.Neu = false;  // the running entry was written before
    // The counter is set by hand to match the running entry, which the test does not write to the
    // file.
    u.z.PrivatEintraege[1] = 1;
    auto f = Privatfenster();
    f->show();
    Klick(*f, "BitBtnLoeschen");
    ASSERT_EQ(u.z.PrivatIndex, 2);
    // The flag was false for the entry in A. Were it carried over, the next write would replace
    // the last entry of B.
    EXPECT_TRUE(u.z.PrivatEintrag.Neu);

    // The engine's next write goes into a new entry of B.
    u.uhr.Vor(10);
    u.z.PrivatEintrag.Endzeit = u.uhr.jetzt.lokal;
    u.speicher->PrivatEintragSchreiben();
    // The old line is unchanged and the counter rises from 1 to 2, so the write was appended.
    EXPECT_EQ(u.speicher->PrivatEintragLesen(2, 1), letzterVonB);
    EXPECT_EQ(u.z.PrivatEintraege[2], 2);
}

TEST_F(PrivatFensterTest, AnlegenWaehrendEinerVerbindungBeginntEinenNeuenEintrag) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.z.IstOnline = true;
    u.z.PrivatIndex = 1;
    // Nothing of this connection is stored yet. This is the other case from the test above, where
    // the entry had already been written.
    u.z.PrivatEintrag.Neu = true;
    u.z.PrivatEintrag.Startzeit = u.uhr.jetzt.lokal;
    u.z.PrivatEintrag.StartMonotonMs = u.uhr.jetzt.monotonMs;
    u.uhr.Vor(20);
    antworten.eingabe = "Neu";
    auto f = Privatfenster();
    f->show();
    // Creating a logbook also makes it active, so the running connection moves over just as with a
    // choice in the list.
    Klick(*f, "BitBtnNeu");
    EXPECT_EQ(u.z.PrivatIndex, 2);
    EXPECT_EQ(u.z.PrivatEintraege[1], 1);  // the stretch so far, closed in A
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Zeit, 20);
    EXPECT_TRUE(u.z.PrivatEintrag.Neu);  // appended to the new logbook at the next unit
}

TEST_F(PrivatFensterTest, PrivatLayoutNormalUndMaximiert) {
    auto f = Privatfenster();
    f->show();
    ASSERT_EQ(f->size(), QSize(632, 445));
    struct Fall {
        int w, h;
    };
    const char* reihe[] = {"BitBtnOK", "BitBtnDrucken", "BitBtnLeeren", "BitBtnHilfe"};
    ErwarteGeometrie(f->findChild<QGroupBox*>("GroupBox1"), {10, 10, 612, 122}, "GroupBox1");
    ErwarteGeometrie(f->findChild<QLabel*>("LabelLogbuch"), {10, 145, 612, 25}, "LabelLogbuch");
    // 445 - 240 = 205. The label and the group above take more room here than the heading of the
    // monthly window, so the table is lower than there.
    ErwarteGeometrie(&Tabelle(*f), {10, 175, 612, 205}, "TabelleLogbuch");
    const int links[] = {61, 191, 321, 451};
    for (int i = 0; i < 4; ++i) ErwarteGeometrie(f->findChild<QPushButton*>(reihe[i]), {links[i], 395, 120, 33}, reihe[i]);
    ErwarteGeometrie(f->findChild<QListWidget*>("ListBox1"), {16, 25, 271, 82}, "ListBox1");
    ErwarteGeometrie(f->findChild<QPushButton*>("BitBtnLoeschen"), {304, 83, 200, 25}, "BitBtnLoeschen");

    f->showMaximized();
    QApplication::processEvents();
    const int w = f->width(), h = f->height();
    ASSERT_GT(w, 632);
    ErwarteGeometrie(f->findChild<QGroupBox*>("GroupBox1"), {10, 10, w - 20, 122}, "GroupBox1 maximiert");
    // Again the table alone gets the extra height. The group box grows in width and keeps its 122
    // pixels.
    ErwarteGeometrie(&Tabelle(*f), {10, 175, w - 20, h - 240}, "TabelleLogbuch maximiert");
    for (int i = 0; i < 4; ++i)
        ErwarteGeometrie(f->findChild<QPushButton*>(reihe[i]), {(w - 510) / 2 + 130 * i, h - 50, 120, 33}, reihe[i]);
    // The controls in the group stay where they are although the group itself became wider.
    ErwarteGeometrie(f->findChild<QListWidget*>("ListBox1"), {16, 25, 271, 82}, "ListBox1 maximiert");
}

TEST_F(PrivatFensterTest, HilfeUndSchliessfeldSpeichertWieZurueck) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    auto f = Privatfenster();
    f->show();
    Klick(*f, "BitBtnHilfe");
    EXPECT_EQ(hilfe, QStringList{"Topic_30000"});
    Tabelle(*f).ZelleSetzen(9, 1, "behalten");
    // The close box takes the same path as the button: save the notes, refresh the label, close.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung, "behalten");
    EXPECT_EQ(labelAktualisiert, 1);
}

// Every step that refills the table first keeps the notes typed so far.
TEST_F(PrivatFensterTest, BemerkungUeberstehtAnlegenUndSchliessfeld) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.PrivatEintrag(1, Zaehler(50, 1, 12, 60, 0));
    auto f = Privatfenster();
    f->show();
    LogbuchTabelle& t = Tabelle(*f);
    QWidget* editor = t.indexWidget(t.currentIndex());
    ASSERT_NE(editor, nullptr);
    // Typed but not committed: the text is in the editor when the next button is pressed.
    QTest::keyClicks(editor, "Urlaub");
    antworten.eingabe = "B";
    Klick(*f, "BitBtnNeu");
    // Must hold before the file is read, since it shows that the table has already been refilled
    // for B.
    ASSERT_EQ(u.z.PrivatIndex, 2);
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung, "Urlaub");

    // Back in A the note is there; a second one typed goes with the close box.
    f->findChild<QListWidget*>("ListBox1")->setCurrentRow(0);
    QApplication::processEvents();
    ASSERT_EQ(u.z.PrivatIndex, 1);
    EXPECT_EQ(t.Zelle(9, 1), "Urlaub");
    // Moves the cursor to the second note. The editor has to be fetched again, because the one
    // from before belonged to a table that has been refilled since.
    t.AktuelleZelleSetzen(9, 2);
    editor = t.indexWidget(t.currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Arbeit");
    f->close();
    // The second save must also keep the first note, which had come back from the file.
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung, "Urlaub");
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 2)).Bemerkung, "Arbeit");
}

// Renaming refills the table from the file: the note typed before is in it.
TEST_F(PrivatFensterTest, BemerkungUeberstehtUmbenennen) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    auto f = Privatfenster();
    f->show();
    Tabelle(*f).ZelleSetzen(9, 1, "Notiz");
    antworten.eingabe = "Büro";
    Klick(*f, "BitBtnAendern");
    // The new name must show in the list while the table still belongs to the same logbook.
    EXPECT_EQ(Liste(*f), QStringList{"Büro"});
    EXPECT_EQ(Tabelle(*f).Zelle(9, 1), "Notiz");
    EXPECT_EQ(PrivateZeileLesen(u.speicher->PrivatEintragLesen(1, 1)).Bemerkung, "Notiz");
}

TEST_F(PrivatFensterTest, ZurueckIstDerVorgabeknopf) {
    auto f = Privatfenster();
    // Checked without showing the window, so no focus can have moved the default to another
    // button.
    EXPECT_TRUE(f->findChild<QPushButton*>("BitBtnOK")->isDefault());
    for (const char* k : {"BitBtnDrucken", "BitBtnLeeren", "BitBtnHilfe", "BitBtnNeu", "BitBtnAendern", "BitBtnLoeschen"})
        EXPECT_FALSE(f->findChild<QPushButton*>(k)->isDefault()) << k;
}

// Both frames keep their designed size unless maximised; maximising still works.
TEST_F(PrivatFensterTest, RahmenLaesstSichNichtZiehen) {
    // Both windows pass the same checks through their common base class. They are created together
    // but shown one after the other.
    std::unique_ptr<QDialog> fenster[] = {Monatsfenster(), Privatfenster()};
    for (auto& f : fenster) {
        f->show();
        ASSERT_EQ(f->size(), QSize(632, 445));
        // The frame snaps back once the drag has ended.
        f->resize(800, 600);
        (void)QTest::qWaitFor([&] { return f->size() == QSize(632, 445); }, 20000);
        // The result of the wait is dropped because this check reports the real size if the time
        // runs out. The wait ends as soon as the size is right.
        EXPECT_EQ(f->size(), QSize(632, 445)) << f->objectName().toStdString();
        // Smaller as well as larger, so neither direction of a drag may last.
        f->resize(500, 300);
        (void)QTest::qWaitFor([&] { return f->size() == QSize(632, 445); }, 20000);
        EXPECT_EQ(f->size(), QSize(632, 445)) << f->objectName().toStdString();
        f->showMaximized();
        QApplication::processEvents();
        // The fixed size must not stand in the way of maximising, which is why the window cannot
        // simply forbid every other size.
        EXPECT_GT(f->width(), 632) << f->objectName().toStdString();
        f->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(f->size(), QSize(632, 445)) << f->objectName().toStdString();
        // Hides the window without the saving that goes with leaving it, and clears the screen for
        // the next one.
        f->hide();
    }
}

TEST_F(PrivatFensterTest, VerweigertesSchreibenBeimZurueckLaesstDasFensterOffen) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    auto f = Privatfenster();
    f->show();
    // Redirected after the window has read its data. No note was typed, yet leaving writes to the
    // file and so meets the missing folder.
    u.z.LogPfad = u.ordner.filePath("fehlt/TARIMET.LOG").toStdString();
    Klick(*f, "BitBtnOK");
    ASSERT_EQ(antworten.schreibfehler.size(), 1);
    EXPECT_TRUE(antworten.schreibfehler[0].startsWith("Kann nicht nach "));
    EXPECT_TRUE(f->isVisible());
    // The label is refreshed after a successful save, so a refused one must not reach the
    // callback.
    EXPECT_EQ(labelAktualisiert, 0);
}

// A close box whose save is refused keeps the window open with the notes typed.
TEST_F(PrivatFensterTest, VerweigertesSchreibenBeimSchliessfeldLaesstDasFensterOffen) {
    u.Katalog({"A", "", "", "", ""}, 1);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    auto f = Privatfenster();
    f->show();
    Tabelle(*f).ZelleSetzen(9, 1, "bleibt");
    u.z.LogPfad = u.ordner.filePath("fehlt/TARIMET.LOG").toStdString();
    // close() asks the window first, and the window has to turn the request down when the save
    // fails.
    f->close();
    ASSERT_EQ(antworten.schreibfehler.size(), 1);
    EXPECT_TRUE(antworten.schreibfehler[0].startsWith("Kann nicht nach "));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Tabelle(*f).Zelle(9, 1), "bleibt");
}

// The real boxes, answered by a timer that presses their buttons.
namespace {
// Sorted, because the order in which the buttons are found depends on how the box was built and
// not on what a user sees.
QStringList KnopfTexte(QWidget* box) {
    QStringList t;
    for (auto* k : box->findChildren<QPushButton*>()) t << k->text();
    t.sort();
    return t;
}
}  // namespace

TEST(StandardBoxenTest, TexteKnoepfeUndAntworten) {
    const Rueckfragen r = Rueckfragen::Standard();
    QStringList knoepfe;
    QString titel;
    // Has to be called before the box is opened. The box blocks its caller but runs an event loop
    // of its own, and the timer fires in there. The button text is captured by value, since the
    // timer runs after this call has returned; the other variables live until the end of the test.
    auto antworte = [&](const QString& knopf) {
        QTimer::singleShot(0, [&, knopf] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            titel = box->windowTitle();
            knoepfe = KnopfTexte(box);
            // A text that matches no button would leave the box open and the test waiting.
            for (auto* k : box->findChildren<QPushButton*>())
                if (k->text() == knopf) k->click();
        });
    };
    antworte("&Ja");
    EXPECT_TRUE(r.warnung(nullptr, "Warnung", "Frage"));
    EXPECT_EQ(titel, "Warnung");
    EXPECT_EQ(knoepfe, QStringList({"&Ja", "&Nein"}));
    antworte("&Nein");
    EXPECT_FALSE(r.warnung(nullptr, "Warnung", "Frage"));
    // Every question destroys data: Enter answers "&Nein".
    QString vorgabe;
    QTimer::singleShot(0, [&] {
        // The cast also makes sure that it is a message box, as defaultButton() exists just there.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Read before the key is sent, because the key closes the box.
        vorgabe = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(r.warnung(nullptr, "Warnung", "Frage"));
    EXPECT_EQ(vorgabe, "&Nein");
    antworte("&Abbruch");
    r.fehler(nullptr, "Fehler", "Sie können nur max. 5 private Logbücher erstellen!");
    // A single button, so there is nothing to answer and the function returns no value.
    EXPECT_EQ(knoepfe, QStringList{"&Abbruch"});

    int laenge = 0;
    int breite = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Measured while the dialog is open, the one moment at which its final width is known.
        breite = dialog->width();
        titel = dialog->windowTitle() + "|" + dialog->labelText();
        knoepfe = KnopfTexte(dialog);
        auto* feld = dialog->findChild<QLineEdit*>();
        ASSERT_NE(feld, nullptr);
        // A line edit accepts 32767 characters unless told otherwise, so 255 shows that the limit
        // was set.
        laenge = feld->maxLength();
        feld->setText("Reisen");
        // Accepting returns the text in the field, not the suggestion the dialog was opened with.
        dialog->accept();
    });
    EXPECT_EQ(r.eingabe(nullptr, "neues Logbuch anlegen...", "Bezeichnung eingeben", "Logbuch 1"), "Reisen");
    EXPECT_EQ(titel, "neues Logbuch anlegen...|Bezeichnung eingeben");
    EXPECT_EQ(knoepfe, QStringList({"Abbruch", "OK"}));
    EXPECT_EQ(laenge, 255);
    // The frame must show the longer of the two captions whole, beside its three buttons.
    const int titelBreite = QFontMetrics(QApplication::font()).horizontalAdvance(
        QString::fromUtf8("Logbuchbezeichnung ändern..."));
    // 120 pixels beside the text are left for the frame's buttons. The width is measured with the
    // font in use, so the check does not depend on one particular font.
    EXPECT_GE(breite, titelBreite + 120);
    QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
    // Closing counts as cancelling: the result is empty and not the suggestion V.
    EXPECT_EQ(r.eingabe(nullptr, "T", "F", "V"), std::nullopt);

    // A refused write in the program's error box.
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titel = box->windowTitle();
        text = box->text();
        knoepfe = KnopfTexte(box);
        // Accepting closes the box, which lets the blocked call below return.
        box->accept();
    });
    r.schreibfehler(nullptr, "Kann nicht nach /x/TARIMET.LOG schreiben");
    EXPECT_EQ(titel, "AOL-Kostrix  V 1.2");
    EXPECT_EQ(text, "Kann nicht nach /x/TARIMET.LOG schreiben");
    EXPECT_EQ(knoepfe, QStringList{"OK"});
}

// The widgets need an application object, so the tests bring their own entry point instead of the
// one supplied by the test library.
int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform while it is being built. A
    // platform named in the environment is kept, so the tests can also run on a visible screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Built after the test library has taken its own options out of the arguments. It lives until
    // all tests are done.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
