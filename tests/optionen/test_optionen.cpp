// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog, driven as the user drives it, against memory and TARIMET.INI.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "ui/Optionen/Bedienelemente.h"
#include "hooks/Konsolenwaechter.h"
#include "hooks/NetzwerkSonde.h"
#include "core/Speicher.h"
#include "ui/Optionen/TfrmOptionen.h"

using Gitter = Textgitter;
using Optionen::RadioGruppe;

namespace {

// The same moment on each call, so that loading and saving do not depend on the real date.
class FesteUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override { return {KodiereDatumZeit({1997, 3, 14}, {10, 0, 0}), 1000}; }
};

// Reads byte for byte, so that \r\n stays visible to the comparisons. A file that cannot be opened
// gives an empty string, so a test comparing two readings should first make sure that the file
// exists.
std::string DateiInhalt(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

// Holds one state, one storage and one dialog for a whole test. A test sets z, opens the dialog,
// works its controls by name and then compares z and a fresh reading of the file. The dialog is
// kept after closing, so pointers to its controls stay valid when it is opened again.
class Optionsdialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(verzeichnis.isValid());
        z.IniPfad = (verzeichnis.path() + "/TARIMET.INI").toStdString();
        z.LogPfad = (verzeichnis.path() + "/TARIMET.LOG").toStdString();
        // The number of each cell tells its table and hour: 109 can only be the weekday value of
        // 09-10 h, 209 the holiday one. A mixed-up column or a row off by one shows at once.
        for (int h = 0; h < 24; ++h) {
            z.TarifWerktags[h] = static_cast<int16_t>(100 + h);
            z.TarifFeiertag[h] = static_cast<int16_t>(200 + h);
            z.TarifSonder[h] = static_cast<int16_t>(300 + h);
        }
        // The first and the last entry in use; the list counts from 1 to 20, so both ends are
        // covered.
        z.Feiertage[1] = "01.01.";
        z.Feiertage[20] = "26.12.";
    }

    // Built on first use, so a test can still change z or the paths beforehand. The callbacks read
    // the fixture's members when they are called, which lets a test set beimAnpassen after the
    // dialog exists; it is tested first because calling an empty std::function throws.
    TfrmOptionen& Dialog() {
        if (!dialog)
            dialog = std::make_unique<TfrmOptionen>(
                z, speicher, [this] { ++anpassungen; if (beimAnpassen) beimAnpassen(); },
                [this](const QString& thema) { hilfeThemen.push_back(thema); });
        return *dialog;
    }
    // Serves for the first opening and for reopening: each showing fills the controls from z
    // again.
    TfrmOptionen& Oeffnen() {
        Dialog().show();
        QApplication::processEvents();
        return *dialog;
    }
    template <class T>
    T* Element(const char* name) {
        // Searches through all levels by object name and type, so a control inside a group box is
        // found like one directly on a page. A control of another type counts as not found. The
        // failure is reported with the name, but the null pointer is still returned, as an ASSERT
        // cannot be used in a function with a result.
        T* w = Dialog().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* Edit(const char* name) { return Element<QLineEdit>(name); }
    QCheckBox* Box(const char* name) { return Element<QCheckBox>(name); }
    Gitter* Tarife() { return Element<Gitter>("TabelleTarife"); }
    Gitter* Feiertage() { return Element<Gitter>("TabelleFeiertage"); }
    RadioGruppe* Gruppe(const char* name) { return Element<RadioGruppe>(name); }

    // Like the two clicks below, this runs the handler before returning, so its effects can be
    // checked right after.
    void Ok() { Element<QPushButton>("BitBtnOK")->click(); }
    void Abbruch() { Element<QPushButton>("BitBtnAbbruch")->click(); }
    void Klick(const char* name) { Element<QToolButton>(name)->click(); }

    // What the file holds, loaded into a fresh state.
    Messzustand Gelesen() {
        // A second storage works on g, so z stays untouched and what is missing in the file shows
        // as the default of a new state.
        Messzustand g;
        g.IniPfad = z.IniPfad;
        g.LogPfad = z.LogPfad;
        Dateispeicher s(g, uhr);
        s.EinstellungenLesen();
        s.GesamtLesen();
        return g;
    }

    QTemporaryDir verzeichnis;
    Messzustand z;
    FesteUhr uhr;
    // Built from z and uhr, so it must be declared after them. The dialog stands last and is
    // destroyed first, before the things it works with.
    Dateispeicher speicher{z, uhr};
    // Counts the calls that adjust the main window; 0 after OK means that saving was not carried
    // through.
    int anpassungen = 0;
    // An optional step run inside that call, for tests that need to see the state at exactly that
    // moment.
    std::function<void()> beimAnpassen;
    std::vector<QString> hilfeThemen;
    std::unique_ptr<TfrmOptionen> dialog;
};

// Pins down the texts letter by letter, including double blanks and odd spellings, since these are
// meant to stay as they are.
TEST_F(Optionsdialog, AufbauUndTexte) {
    TfrmOptionen& d = Oeffnen();
    EXPECT_EQ(d.objectName(), "frmOptionen");
    EXPECT_EQ(d.windowTitle(), "Optionen einstellen...");
    EXPECT_EQ(d.size(), QSize(492, 323));
    EXPECT_FALSE(d.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d.font().family(), "Arial");

    auto* reg = Element<QTabWidget>("Register");
    const QStringList seiten{"Grunddaten", "Freiminuten", "Feiertage", "Tarife", "Optionen"};
    // Stops here if the number differs, so that the loop does not ask for pages that do not exist.
    ASSERT_EQ(reg->count(), seiten.size());
    for (int i = 0; i < seiten.size(); ++i) EXPECT_EQ(reg->tabText(i), seiten[i]);

    const std::pair<const char*, const char*> beschriftungen[] = {
        {"Label1", "Kosten für 1 Telefoneinheit:"},
        {"Label6", "Die Abrechnung durch AOL erfolgt jeweils am "},
        {"Label7", ". des Monats (0 Uhr)."},
        {"Label19", "Die nächste Erinnerung zum Löschen des Logbuches erfolgt  im Monat: "},
        {"Label22", "aktueller Stand der zusätzlich übertragbaren  Freiminuten:"},
        {"Label17", "Pf"},
        {"Label18", "(12)"},
        {"Label2", "Grundkosten je Monat:"},
        {"Label9", "Pf"},
        {"Label13", "(990)"},
        {"Label3", "monatliche Freistunden:"},
        {"Label10", "sek."},
        {"Label14", "(7200)"},
        {"Label4", "Dauer einer Onlineeinheit:"},
        {"Label11", "sek."},
        {"Label15", "(60)"},
        {"Label5", "Kosten einer Onlineeinheit:"},
        {"Label12", "Pf"},
        {"Label16", "(10)"},
        {"Label23", "sek."},
        {"Label20", "(3600)"},
        {"Label21", "Standardtarife laden:"},
        {"Label8", "folgendes Programm beim Start von Kostrix automatisch starten ( z.Bsp.: "
                   "C:\\AOL30I\\WAOL.EXE):"},
    };
    for (auto [name, text] : beschriftungen) EXPECT_EQ(Element<QLabel>(name)->text(), QString(text));
    EXPECT_EQ(Element<QGroupBox>("GroupBox1")->title(), " Onlinedaten: ");
    // Three samples: the hint in brackets is grey, the label for the extra minutes purple, an
    // ordinary label black.
    EXPECT_EQ(Element<QLabel>("Label18")->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(Element<QLabel>("Label22")->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    EXPECT_EQ(Element<QLabel>("Label2")->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    // Line by line, with their trailing blanks and their spelling.
    EXPECT_EQ(Element<QPlainTextEdit>("Memo3")->toPlainText().split('\n'),
              QStringList({"AOL vergibt für besondere Anläße (z.Bsp. BETA-Tester) zusätzliche Freiminuten, ",
                           "welche auch nach Ablauf des akt. Abrechnungszeitraumes nicht verfallen ",
                           "sondern solange bestehen beleiben, bis diese Zeit von Ihnen aufgebraucht ",
                           "worde.",
                           "Falls Sie solche zusätzlichen Freiminuten erhalten, tragen Sie die Zeitdauer (in ",
                           "sek.) bitte hier ein. Dieser Wert wird von AOL-Kostrix selbstständig ",
                           "korrigiert, wenn Sie diese Freiminuten in Anspruch nehmen.",
                           "Wenn Sie neue Freiminuten erhalten, und die alten noch nicht vollständig ",
                           "aufgebraucht sind, erhöhen Sie hier bitte den aktuellen Wert um die neu ",
                           "erhaltene Zeitdauer."}));
    EXPECT_EQ(Element<QPlainTextEdit>("Memo1")->toPlainText().split('\n'),
              QStringList({"Tragen Sie hier bitte die Feiertage ein.",
                           "Die Reihenfolge der Einträge in der Tabelle ist ", "beliebig.", "",
                           "In der Tagesanzeige erscheinen Samstag, ",
                           "Sonntag und Feiertage grün, wärend die Tage ",
                           "mit Werktagstarif gelb dargestellt werden."}));
    EXPECT_EQ(Element<QPlainTextEdit>("Memo2")->toPlainText(),
              "Tragen Sie hier bitte die Dauer einer Einheit (in sek.) ein. Der Sondertarif dient für \n"
              "spezielle Aktionen, welche die Telekom manchmal veranstaltet.");

    // Only the left edge differs. Each button is 110 wide, so the gaps are 191 - 175 = 16 and 317
    // - 301 = 16.
    const std::tuple<const char*, const char*, int> knoepfe[] = {
        {"BitBtnOK", "&OK", 65}, {"BitBtnAbbruch", "&Abbruch", 191}, {"BitBtnHilfe", "&Hilfe", 317}};
    for (auto [name, text, links] : knoepfe) {
        auto* b = Element<QPushButton>(name);
        EXPECT_EQ(b->text(), QString(text));
        EXPECT_EQ(b->geometry(), QRect(links, 276, 110, 33)) << name;
    }
    const std::pair<const char*, const char*> tarifknoepfe[] = {
        {"SpeedButtonCity", "City-Tarif"}, {"SpeedButtonR50", "Region 50"},
        {"SpeedButtonR200", "Region 200"}, {"SpeedButtonFern", "Fern-Tarif"}};
    for (auto [name, text] : tarifknoepfe) EXPECT_EQ(Element<QToolButton>(name)->text(), QString(text));
    const std::pair<const char*, const char*> kreuze[] = {
        {"CheckBoxOnline", "automatisches Erkennen der Verbindung"},
        {"CheckBoxFrei", "autom. Erkennen der freien Bereiche im AOL"},
        {"CheckBoxFenster", "Anzeige in akt. Titelzeile"},
        {"CheckBoxAOL", "Anzeige in AOL-Titelzeile"},
        {"CheckBoxDigitalanzeige", "Digitalanzeige verwenden"}};
    for (auto [name, text] : kreuze) EXPECT_EQ(Box(name)->text(), QString(text));

    auto* port = Gruppe("RadioGroupPort");
    EXPECT_EQ(port->title(), " Modemport ");
    ASSERT_EQ(port->Anzahl(), 4);
    EXPECT_EQ(port->Knopf(3)->text(), "COM4");
    // Two columns, filled one after the other.
    EXPECT_EQ(port->Knopf(0)->x(), port->Knopf(1)->x());
    // The third button opens the second column: COM1 and COM2 stand on the left, COM3 and COM4 to
    // their right.
    EXPECT_LT(port->Knopf(1)->x(), port->Knopf(2)->x());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(port->Knopf(i)->text(), QStringLiteral("COM%1").arg(i + 1));
    auto* anzeige = Gruppe("RadioGroupAnzeige");
    EXPECT_EQ(anzeige->title(), " Erneuern der Anzeige ");
    ASSERT_EQ(anzeige->Anzahl(), 3);
    const QStringList takte{"jede Sekunde", "aller 5 Sekunden", "aller 10 Sekunden"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(anzeige->Knopf(i)->text(), takte[i]);
    EXPECT_EQ(anzeige->Knopf(0)->x(), anzeige->Knopf(2)->x());  // one column

    // No control of a page reaches into the buttons' row except where the page is empty.
    EXPECT_LE(Edit("EditModemGeraet")->mapTo(&d, QPoint(0, Edit("EditModemGeraet")->height())).y(), 276);
}

// Every control on its page (or in the group box) at its place; a size of -1 is the label's own.
TEST_F(Optionsdialog, JedesElementAnSeinemPlatz) {
    Oeffnen();
    const struct {
        const char* name;
        const char* eltern;
        // Relative to the parent named in the entry, not to the dialog. Label2 at 49, 22 in
        // GroupBox1, which itself stands at 10, 34, is therefore at 59, 56 on the page.
        int x, y, w, h;
    } plaetze[] = {
        {"Label1", "SeiteGrunddaten", 20, 12, -1, -1},
        {"EditTelefoneinheit", "SeiteGrunddaten", 188, 9, 61, 22},
        {"Label17", "SeiteGrunddaten", 258, 12, -1, -1},
        {"Label18", "SeiteGrunddaten", 283, 12, -1, -1},
        {"GroupBox1", "SeiteGrunddaten", 10, 34, 462, 202},
        {"Label2", "GroupBox1", 49, 22, -1, -1},
        {"EditOnlineGrundkosten", "GroupBox1", 219, 20, 61, 22},
        {"Label9", "GroupBox1", 299, 22, -1, -1},
        {"Label13", "GroupBox1", 349, 22, -1, -1},
        {"Label3", "GroupBox1", 49, 49, -1, -1},
        {"EditOnlineFreistunden", "GroupBox1", 219, 47, 61, 22},
        {"Label10", "GroupBox1", 299, 49, -1, -1},
        {"Label14", "GroupBox1", 349, 49, -1, -1},
        {"Label4", "GroupBox1", 49, 77, -1, -1},
        {"EditOnlineEinheitDauer", "GroupBox1", 219, 75, 61, 22},
        {"Label11", "GroupBox1", 299, 77, -1, -1},
        {"Label15", "GroupBox1", 349, 77, -1, -1},
        {"Label5", "GroupBox1", 49, 104, -1, -1},
        {"EditOnlineEinheitKosten", "GroupBox1", 219, 102, 61, 22},
        {"Label12", "GroupBox1", 299, 104, -1, -1},
        {"Label16", "GroupBox1", 349, 104, -1, -1},
        {"Label6", "GroupBox1", 18, 138, -1, -1},
        {"EditAbrechnungsTag", "GroupBox1", 274, 135, 30, 22},
        {"Label7", "GroupBox1", 309, 138, -1, -1},
        {"Label19", "GroupBox1", 18, 160, 214, 35},
        {"EditAbrechnungsMonat", "GroupBox1", 274, 166, 30, 22},
        {"Memo3", "SeiteFreiminuten", 14, 12, 455, 162},
        {"Label22", "SeiteFreiminuten", 68, 192, 172, 39},
        {"EditZusatzFreidauer", "SeiteFreiminuten", 259, 196, 61, 22},
        {"Label23", "SeiteFreiminuten", 339, 199, -1, -1},
        {"Label20", "SeiteFreiminuten", 377, 200, -1, -1},
        {"TabelleFeiertage", "SeiteFeiertage", 17, 47, 140, 182},
        {"Memo1", "SeiteFeiertage", 180, 48, 276, 124},
        {"Memo2", "SeiteTarife", 10, 10, 461, 45},
        {"TabelleTarife", "SeiteTarife", 10, 67, 357, 165},
        {"Label21", "SeiteTarife", 380, 66, 90, 32},
        {"SpeedButtonCity", "SeiteTarife", 380, 101, 90, 25},
        {"SpeedButtonR50", "SeiteTarife", 380, 131, 90, 25},
        {"SpeedButtonR200", "SeiteTarife", 380, 161, 90, 25},
        {"SpeedButtonFern", "SeiteTarife", 380, 191, 90, 25},
        {"CheckBoxOnline", "SeiteOptionen", 20, 19, 257, 17},
        {"CheckBoxFrei", "SeiteOptionen", 20, 43, 265, 17},
        {"RadioGroupPort", "SeiteOptionen", 20, 70, 233, 69},
        {"Label8", "SeiteOptionen", 20, 153, 232, 46},
        {"EditStartDatei", "SeiteOptionen", 20, 205, 235, 22},
        {"RadioGroupAnzeige", "SeiteOptionen", 301, 20, 169, 107},
        {"CheckBoxFenster", "SeiteOptionen", 300, 149, 165, 17},
        {"CheckBoxAOL", "SeiteOptionen", 300, 174, 165, 17},
        {"CheckBoxDigitalanzeige", "SeiteOptionen", 300, 198, 165, 17},
    };
    for (const auto& p : plaetze) {
        auto* w = Element<QWidget>(p.name);
        // Element has already reported the missing control; the rest of the table is still
        // checked.
        if (!w) continue;
        ASSERT_NE(w->parentWidget(), nullptr) << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(p.eltern)) << p.name;
        EXPECT_EQ(w->pos(), QPoint(p.x, p.y)) << p.name;
        // A label without a fixed size follows its text and font, so only its place is compared.
        if (p.w < 0) continue;
        EXPECT_EQ(w->width(), p.w) << p.name;
        EXPECT_EQ(w->height(), p.h) << p.name;
    }
}

TEST_F(Optionsdialog, JedesOeffnenBeginntMitGrunddaten) {
    Oeffnen();
    // Fetched once and used again after reopening, which works because closing only hides the
    // dialog.
    auto* reg = Element<QTabWidget>("Register");
    // Any page other than the first will do; without a reset on opening, index 3 would still be in
    // front at the end.
    reg->setCurrentIndex(3);
    Abbruch();
    Oeffnen();
    EXPECT_EQ(reg->currentIndex(), 0);
}

// Numbers are decimal integers in 32 bits with blanks around them allowed; anything else keeps
// the value the setting had.
TEST_F(Optionsdialog, ZahlenMitBisherigemWertAlsVorgabe) {
    // The limits are taken to the last unit: 2147483647 is stored, 2147483648 is not and leaves
    // 12. Hexadecimal forms, exponents, a lone sign and digits of other scripts are no numbers
    // here either.
    const std::pair<const char*, int32_t> faelle[] = {
        {"", 12},          {"abc", 12},        {"30", 30},           {" 30 ", 30},
        {"+7", 7},         {"-5", -5},         {"0", 0},             {"007", 7},
        {"2147483647", 2147483647},            {"-2147483648", INT32_MIN},
        {"2147483648", 12}, {"-2147483649", 12}, {"99999999999999999999", 12},
        {"0x1E", 12},      {"$1E", 12},        {"1 2", 12},          {"12a", 12},
        {"-", 12},         {"+", 12},          {"1e3", 12},          {"١٢", 12},
    };
    for (auto [text, erwartet] : faelle) {
        // Set back in each round, as the number accepted in the round before would otherwise be
        // the value to fall back on.
        z.EinheitenKosten = 12;
        Oeffnen();
        // setText puts the text in whole, past the limit on typing, so that the conversion on OK
        // is tested by itself with texts that could not be typed.
        Edit("EditTelefoneinheit")->setText(QString::fromUtf8(text));
        Ok();
        EXPECT_EQ(z.EinheitenKosten, erwartet) << '"' << text << '"';
        // Read from the file as well, since the value that was kept must also be the one written.
        EXPECT_EQ(Gelesen().EinheitenKosten, erwartet) << '"' << text << '"';
    }
}

TEST_F(Optionsdialog, LeereTelefoneinheitBehaeltDieKosten) {
    z.EinheitenKosten = 23;
    Oeffnen();
    EXPECT_EQ(Edit("EditTelefoneinheit")->text(), "23");
    // An empty field means "no change" and not 0; a cost of 0 has to be typed as such.
    Edit("EditTelefoneinheit")->clear();
    Ok();
    EXPECT_EQ(z.EinheitenKosten, 23);
    EXPECT_EQ(Gelesen().EinheitenKosten, 23);
}

TEST_F(Optionsdialog, ErinnerungsmonatEinsNiedrigerGespeichert) {
    // The highest month kept, shown as 13. On the way back 7 becomes 6, so showing adds one and OK
    // takes it off again.
    z.LogbuchMonat = 12;
    Oeffnen();
    EXPECT_EQ(Edit("EditAbrechnungsMonat")->text(), "13");
    Edit("EditAbrechnungsMonat")->setText("7");
    Ok();
    EXPECT_EQ(z.LogbuchMonat, 6);
    EXPECT_EQ(Gelesen().LogbuchMonat, 6);
    Oeffnen();
    EXPECT_EQ(Edit("EditAbrechnungsMonat")->text(), "7");
    // Text that is no number must keep the stored 6 as it is; if the one were taken off here as
    // well, the month would drop with each OK.
    Edit("EditAbrechnungsMonat")->setText("x");
    Ok();
    EXPECT_EQ(z.LogbuchMonat, 6);
}

// The two-character limit is on typing: a longer stored value is shown whole and kept.
TEST_F(Optionsdialog, ZweiZeichenNurBeimTippen) {
    // Shown as 100, which has three characters. A maximum length of 2 set on the field itself
    // would cut it to "10", and OK would then store 9.
    z.LogbuchMonat = 99;
    z.OnlineAbrechnung = 150;
    Oeffnen();
    EXPECT_EQ(Edit("EditAbrechnungsMonat")->text(), "100");
    EXPECT_EQ(Edit("EditAbrechnungsTag")->text(), "150");
    Ok();
    EXPECT_EQ(z.LogbuchMonat, 99);
    EXPECT_EQ(z.OnlineAbrechnung, 150);

    Oeffnen();
    QLineEdit* tag = Edit("EditAbrechnungsTag");
    tag->clear();
    // Typing stops after two characters, so the 3 is not taken.
    QTest::keyClicks(tag, "123");
    EXPECT_EQ(tag->text(), "12");
}

TEST_F(Optionsdialog, TarifgitterZeigtUndNimmt) {
    // One digit, four digits and a negative value, against the usual three digits of the other
    // cells, to show how the numbers are filled up with zeros.
    z.TarifWerktags[0] = 5;
    z.TarifSonder[23] = 1234;
    z.TarifSonder[22] = -5;
    Oeffnen();
    Gitter* t = Tarife();
    ASSERT_EQ(t->Spalten(), 4);
    // The heading row and one row for each of the 24 hours, so row r belongs to index r - 1.
    ASSERT_EQ(t->Zeilen(), 25);
    const QStringList koepfe{"Zeitraum", "Werktags (Mo..Fr)", "Sa, So, Feiertag", "Sondertarif"};
    const int breiten[] = {60, 100, 100, 70};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(t->Zelle(s, 0), koepfe[s]);
        EXPECT_EQ(t->SpaltenBreite(s), breiten[s]);
    }
    EXPECT_EQ(t->ZeilenHoehe(), 17);
    EXPECT_EQ(t->Zelle(0, 1), "00-01 h");
    EXPECT_EQ(t->Zelle(0, 10), "09-10 h");
    EXPECT_EQ(t->Zelle(0, 24), "23-24 h");
    EXPECT_EQ(t->Zelle(1, 1), "005");
    EXPECT_EQ(t->Zelle(2, 1), "200");
    EXPECT_EQ(t->Zelle(3, 24), "1234");
    EXPECT_EQ(t->Zelle(3, 23), "-005");  // three digits after the sign
    EXPECT_FALSE(t->model()->flags(t->model()->index(0, 0)) & Qt::ItemIsEditable);  // the hour labels are fixed

    // Column first, then row: this is the weekday value of 01-02 h and arrives at index 1.
    t->ZelleSetzen(1, 2, "90");
    t->ZelleSetzen(2, 3, "70000");  // kept in 16 bits
    t->ZelleSetzen(3, 4, "");
    t->ZelleSetzen(3, 5, "zwölf");
    t->ZelleSetzen(0, 6, "77");     // the hour labels are not read
    Ok();
    EXPECT_EQ(z.TarifWerktags[0], 5);
    EXPECT_EQ(z.TarifWerktags[1], 90);
    // 70000 - 65536 = 4464. ZelleSetzen goes past the limit on typing, so what is left of a larger
    // number is decided when OK converts it.
    EXPECT_EQ(z.TarifFeiertag[2], 4464);
    // The emptied cell and the one with the word keep their values of 300 + index, as an
    // unreadable cell changes nothing.
    EXPECT_EQ(z.TarifSonder[3], 303);
    EXPECT_EQ(z.TarifSonder[4], 304);
    // The overwritten hour label in row 6 has no effect on the tariff of that row.
    EXPECT_EQ(z.TarifWerktags[5], 105);
    const Messzustand g = Gelesen();
    EXPECT_EQ(g.TarifWerktags, z.TarifWerktags);
    EXPECT_EQ(g.TarifFeiertag, z.TarifFeiertag);
    EXPECT_EQ(g.TarifSonder, z.TarifSonder);
}

// Nothing cut in the tariff grid: per column, its title and its widest value (the widest a
// 16-bit tariff can be) fit the room the grid draws them in, the style's margins included.
TEST_F(Optionsdialog, TarifgitterSchneidetNichtsAb) {
    // -32768 has the most characters that 16 bits can yield, six with its sign; one extreme value
    // goes into each of the three columns.
    z.TarifWerktags[3] = -32768;
    z.TarifFeiertag[4] = 32767;
    z.TarifSonder[5] = -32768;
    Oeffnen();
    Element<QTabWidget>("Register")->setCurrentIndex(3);
    QApplication::processEvents();
    Gitter* t = Tarife();
    // The view keeps this margin to the left and right of a cell's text, so it is counted twice.
    const int zellRand = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    const int kopfRand = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t);
    // Two fonts are measured, because the headings may be set smaller than the cells.
    const QFontMetrics titel(t->horizontalHeader()->font()), zelle(t->font());
    struct Spalte {
        int spalte, raum, titel, text;
        QString breitester;
    };
    std::vector<Spalte> spalten;
    for (int s = 0; s < 4; ++s) {
        // One pixel of the column width goes to the grid line and is not available for text.
        Spalte sp{s, t->columnWidth(s) - 1, titel.horizontalAdvance(t->Zelle(s, 0)) + kopfRand, 0, {}};
        for (int r = 1; r <= 24; ++r)
            if (const int b = zelle.horizontalAdvance(t->Zelle(s, r)) + zellRand; b > sp.text)
                sp.text = b, sp.breitester = t->Zelle(s, r);
        // The widest text of each column is remembered along with its width, so that a failure can
        // name the cell content that does not fit.
        spalten.push_back(sp);
    }
    for (const Spalte& sp : spalten) {
        EXPECT_LE(sp.titel, sp.raum) << "title of column " << sp.spalte << ": " << t->Zelle(sp.spalte, 0).toStdString();
        EXPECT_LE(sp.text, sp.raum) << "column " << sp.spalte << ": " << sp.breitester.toStdString();
    }
    // The values keep the dialog's font; only a title too long for its column is set smaller.
    EXPECT_EQ(t->font().pixelSize(), 15);
    // The lower limit keeps a title from being shrunk until it fits but can no longer be read.
    EXPECT_GE(t->horizontalHeader()->font().pixelSize(), 9);
    // The grid keeps its place: the columns and the scroll bar fit its width.
    int summe = 0;
    for (int s = 0; s < 4; ++s) summe += t->columnWidth(s);
    // The viewport excludes the frame and the scroll bar. The set widths add up to 60 + 100 + 100
    // + 70 = 330 of the grid's 357 pixels.
    EXPECT_LE(summe, t->viewport()->width());
}

// The cell editor opens on the cell the user goes to, and what is typed counts even while the
// editor is still open when OK is pressed.
TEST_F(Optionsdialog, GetippterZellinhaltZaehlt) {
    Oeffnen();
    // The page has to be in front, or the grid cannot take the focus and no editor opens.
    Element<QTabWidget>("Register")->setCurrentIndex(3);
    Gitter* t = Tarife();
    t->setFocus();
    t->AktuelleZelleSetzen(1, 10);  // row 10 of column 1
    QApplication::processEvents();
    ASSERT_TRUE(t->EditorOffen());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // Selects the old content, so that the 4 replaces it and the 2 follows; without this the
    // digits would be added to "109".
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "42");
    // The cell already has the new text while its editor is open, so OK need not close the editor
    // first to get it.
    EXPECT_EQ(t->Zelle(1, 10), "42");
    ASSERT_TRUE(t->EditorOffen());
    // The focus is still in the cell, so it was not a change of focus that passed the text on.
    ASSERT_EQ(QApplication::focusWidget(), editor);
    Ok();  // a click that leaves the focus where it is
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(z.TarifWerktags[9], 42);
}

TEST_F(Optionsdialog, Feiertage) {
    Oeffnen();
    Gitter* f = Feiertage();
    ASSERT_EQ(f->Spalten(), 2);
    // The heading row and twenty entries, so the row number is also the index in Feiertage.
    ASSERT_EQ(f->Zeilen(), 21);
    EXPECT_EQ(f->Zelle(0, 0), "Nr.");
    EXPECT_EQ(f->Zelle(1, 0), "Datum");
    EXPECT_EQ(f->SpaltenBreite(0), 60);
    EXPECT_EQ(f->SpaltenBreite(1), 60);
    EXPECT_EQ(f->Zelle(0, 1), "01");
    EXPECT_EQ(f->Zelle(0, 20), "20");
    EXPECT_EQ(f->Zelle(1, 1), "01.01.");
    EXPECT_EQ(f->Zelle(1, 20), "26.12.");
    EXPECT_EQ(f->Zelle(1, 2), "");

    // Longer than an entry may be, and made of a letter that takes two bytes in UTF-8.
    const QString lang = QString(300, QChar(u'ä'));
    f->ZelleSetzen(1, 1, "");
    f->ZelleSetzen(1, 2, "03.10.");
    f->ZelleSetzen(1, 3, "kein Datum");
    f->ZelleSetzen(1, 4, lang);
    Ok();
    EXPECT_EQ(z.Feiertage[1], "");
    EXPECT_EQ(z.Feiertage[2], "03.10.");
    // Not a date at all, and still stored as typed: OK does not check the entries.
    EXPECT_EQ(z.Feiertage[3], "kein Datum");
    // Cut after 255 characters, not bytes; in UTF-8 the rest still has 510 bytes. Counting bytes
    // instead could split an ä in two.
    EXPECT_EQ(QString::fromStdString(z.Feiertage[4]), lang.left(255));
    EXPECT_EQ(z.Feiertage[20], "26.12.");
    // Compares the whole list, so the emptied first entry and the long one with umlauts must also
    // survive the way through the file.
    EXPECT_EQ(Gelesen().Feiertage, z.Feiertage);
}

// The engine keeps its day classification between ticks; OK tells it that the holidays changed.
TEST_F(Optionsdialog, OkMeldetGeaenderteFeiertage) {
    Oeffnen();
    // Only a change of this number matters, not its size: whoever remembers the old one can tell
    // that the list is new.
    const uint32_t vorher = z.FeiertageStand;
    Feiertage()->ZelleSetzen(1, 5, "18.12.");
    Ok();
    EXPECT_EQ(z.Feiertage[5], "18.12.");
    EXPECT_NE(z.FeiertageStand, vorher);
}

TEST_F(Optionsdialog, TitelzeilenSchliessenEinanderAus) {
    // Both at once is a state that the dialog cannot produce itself. On filling, the AOL title bar
    // wins and the other box is left unchecked.
    z.AnzeigeAktFenster = true;
    z.AnzeigeAOLFenster = true;
    Oeffnen();
    QCheckBox* fenster = Box("CheckBoxFenster");
    QCheckBox* aol = Box("CheckBoxAOL");
    EXPECT_FALSE(fenster->isChecked());
    EXPECT_TRUE(aol->isChecked());
    EXPECT_EQ(aol->text(), "Anzeige in AOL-Titelzeile");

    fenster->click();
    EXPECT_TRUE(fenster->isChecked());
    EXPECT_FALSE(aol->isChecked());
    aol->click();
    EXPECT_TRUE(aol->isChecked());
    EXPECT_FALSE(fenster->isChecked());
    aol->click();  // unchecking leaves the other alone
    EXPECT_FALSE(aol->isChecked());
    EXPECT_FALSE(fenster->isChecked());
    // Checked and unchecked again: the second click must not bring the AOL box back.
    fenster->click();
    fenster->click();
    EXPECT_FALSE(fenster->isChecked());
    EXPECT_FALSE(aol->isChecked());
    fenster->click();
    Ok();
    EXPECT_TRUE(z.AnzeigeAktFenster);
    EXPECT_FALSE(z.AnzeigeAOLFenster);

    // A dialog last closed with the other box checked fills itself the same way.
    z.AnzeigeAktFenster = false;
    z.AnzeigeAOLFenster = true;
    Oeffnen();
    EXPECT_FALSE(fenster->isChecked());
    EXPECT_TRUE(aol->isChecked());
}

TEST_F(Optionsdialog, RadioIndexWirdBegrenzt) {
    const struct {
        // The stored index and the one shown for three buttons. Too large a value falls on the
        // last button, so 7 becomes 2; below 0 there is just -1, with no button chosen.
        int16_t gespeichert, gezeigt;
    } anzeige[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, -1}, {-9, -1}};
    for (auto f : anzeige) {
        z.AnzeigeRefresh = f.gespeichert;
        z.ModemPort = f.gespeichert;
        Oeffnen();
        EXPECT_EQ(Gruppe("RadioGroupAnzeige")->ItemIndex(), f.gezeigt) << f.gespeichert;
        // OK without a choice writes the limited index back, so -9 becomes -1 in memory and in the
        // file.
        Ok();
        EXPECT_EQ(z.AnzeigeRefresh, f.gezeigt) << f.gespeichert;
        EXPECT_EQ(Gelesen().AnzeigeRefresh, f.gezeigt) << f.gespeichert;
        // Four ports against three display rates: the same 7 ends at 3 here.
        EXPECT_EQ(z.ModemPort, f.gespeichert == 7 ? 3 : f.gezeigt) << f.gespeichert;
    }
    z.AnzeigeRefresh = 7;
    Oeffnen();
    // Asks the button itself too, so that the index reported and the one seen on screen agree.
    EXPECT_TRUE(Gruppe("RadioGroupAnzeige")->Knopf(2)->isChecked());
    EXPECT_EQ(Gruppe("RadioGroupAnzeige")->Knopf(2)->text(), "aller 10 Sekunden");
}

// The main window is adjusted once, after the settings are on disk.
TEST_F(Optionsdialog, DigitalanzeigePasstHauptfensterAn) {
    z.Digitalanzeige = false;
    Oeffnen();
    EXPECT_FALSE(Box("CheckBoxDigitalanzeige")->isChecked());
    bool gespeichertBeimAnpassen = false;
    // Runs inside the call to the main window and looks into the file at that moment. Were the
    // window adjusted before saving, the file would not yet hold the new value and the flag would
    // stay false.
    beimAnpassen = [&] { gespeichertBeimAnpassen = z.Digitalanzeige && Gelesen().Digitalanzeige; };
    Box("CheckBoxDigitalanzeige")->click();
    Ok();
    // The window is adjusted just once, although more than one setting is written.
    EXPECT_EQ(anpassungen, 1);
    EXPECT_TRUE(gespeichertBeimAnpassen);
    EXPECT_EQ(Dialog().result(), QDialog::Accepted);
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(Optionsdialog, AbbruchAendertNichts) {
    // Writes the file first. Without it there might be no file before or after, and the comparison
    // of the contents would prove nothing.
    speicher.TarifeSpeichern();
    speicher.ZaehlerSpeichern();
    speicher.ProgrammSpeichern();
    const std::string vorher = DateiInhalt(z.IniPfad);
    // Copies, so that the later comparison is not made against the tables themselves.
    const auto werktags = z.TarifWerktags, feiertag = z.TarifFeiertag;
    const auto feiertage = z.Feiertage;

    Oeffnen();
    // Changes something on each of the five pages, among them text fields, grid cells, a check
    // box, a radio group and a loaded tariff.
    Klick("SpeedButtonCity");
    Edit("EditTelefoneinheit")->setText("99");
    Edit("EditZusatzFreidauer")->setText("5");
    Edit("EditModemGeraet")->setText("/dev/ttyUSB0");
    Feiertage()->ZelleSetzen(1, 5, "24.12.");
    Box("CheckBoxOnline")->click();
    Gruppe("RadioGroupPort")->SetItemIndex(2);
    Abbruch();

    EXPECT_EQ(Dialog().result(), QDialog::Rejected);
    EXPECT_EQ(anpassungen, 0);
    EXPECT_EQ(z.TarifWerktags, werktags);
    EXPECT_EQ(z.TarifFeiertag, feiertag);
    EXPECT_EQ(z.Feiertage, feiertage);
    EXPECT_EQ(z.EinheitenKosten, 12);
    EXPECT_EQ(z.ZusatzFreidauer, 0);
    EXPECT_EQ(z.ModemGeraet, "");
    EXPECT_FALSE(z.ManuellOnline);
    EXPECT_EQ(z.ModemPort, 0);
    // The same down to the byte, so cancelling has not even rewritten the file with equal values.
    EXPECT_EQ(DateiInhalt(z.IniPfad), vorher);

    Oeffnen();
    // Reopened, the dialog shows the stored values again, 100 + 9 here, and not the input that was
    // thrown away.
    EXPECT_EQ(Tarife()->Zelle(1, 10), "109");
    EXPECT_EQ(Edit("EditTelefoneinheit")->text(), "12");
    EXPECT_EQ(Feiertage()->Zelle(1, 5), "");
}

// The four presets, written out here by their bands of hours: {from, to, seconds}.
struct Band {
    // From von up to but not including bis, so neighbouring bands share a number without
    // overlapping: in {5, 9} and {9, 18} hour 9 belongs to the second.
    int von, bis;
    // Kept as text with its leading zeros, because it is compared with the cell as shown.
    const char* wert;
};
// One preset button with its two tables. The special tariff has none, as the buttons leave it
// alone.
struct Vorgabe {
    const char* knopf;
    std::vector<Band> werktags, feiertag;
};
const Vorgabe kVorgaben[] = {
    {"SpeedButtonCity",
     {{0, 5, "240"}, {5, 9, "150"}, {9, 18, "090"}, {18, 21, "150"}, {21, 24, "240"}},
     {{0, 5, "240"}, {5, 21, "150"}, {21, 24, "240"}}},
    {"SpeedButtonR50",
     {{0, 2, "060"}, {2, 5, "120"}, {5, 9, "045"}, {9, 12, "026"}, {12, 18, "030"}, {18, 21, "045"},
      {21, 24, "060"}},
     {{0, 5, "060"}, {5, 20, "045"}, {20, 24, "060"}}},
    {"SpeedButtonR200",
     {{0, 2, "030"}, {2, 5, "120"}, {5, 9, "021"}, {9, 12, "012"}, {12, 18, "013"}, {18, 21, "021"},
      {21, 24, "030"}},
     {{0, 5, "030"}, {5, 21, "021"}, {21, 24, "030"}}},
    {"SpeedButtonFern",
     {{0, 2, "025"}, {2, 5, "120"}, {5, 9, "020"}, {9, 12, "011"}, {12, 18, "012"}, {18, 21, "020"},
      {21, 24, "025"}},
     {{0, 5, "025"}, {5, 21, "020"}, {21, 24, "025"}}},
};

// Turns the bands into the value of one hour. An hour that no band covers gives "?", which matches
// no cell, so a gap in the tables above would fail and not pass unseen. For the weekday bands of
// SpeedButtonCity, hour 20 gives "150" and hour 21 gives "240".
QString Wert(const std::vector<Band>& baender, int stunde) {
    for (const Band& b : baender)
        if (stunde >= b.von && stunde < b.bis) return b.wert;
    return "?";
}

TEST_F(Optionsdialog, StandardtarifeZelleFuerZelle) {
    Oeffnen();
    Gitter* t = Tarife();
    // Loading a preset must spare input in the special tariff even while it is not yet saved.
    t->ZelleSetzen(3, 7, "777");  // typed into the special tariff before the load
    // The presets are loaded one after another without reopening, so each must replace all 24 rows
    // of the one before.
    for (const Vorgabe& v : kVorgaben) {
        Klick(v.knopf);
        for (int r = 1; r <= 24; ++r) {
            EXPECT_EQ(t->Zelle(1, r), Wert(v.werktags, r - 1)) << v.knopf << " row " << r;
            EXPECT_EQ(t->Zelle(2, r), Wert(v.feiertag, r - 1)) << v.knopf << " row " << r;
            EXPECT_EQ(t->Zelle(0, r), QStringLiteral("%1-%2 h").arg(r - 1, 2, 10, QChar('0'))
                                          .arg(r, 2, 10, QChar('0')));
            // Only row 7 shows the typed value; the others still have 300 plus their hour.
            EXPECT_EQ(t->Zelle(3, r), r == 7 ? QString("777") : QString::number(300 + r - 1));
        }
        EXPECT_EQ(t->Zelle(1, 0), "Werktags (Mo..Fr)");
    }
    // Nothing but the grid: memory is untouched until OK.
    EXPECT_EQ(z.TarifWerktags[0], 100);
    EXPECT_EQ(z.TarifFeiertag[0], 200);
}

TEST_F(Optionsdialog, Region50AbendsAmWochenende) {
    Oeffnen();
    Klick("SpeedButtonR50");
    // Row 21 is the hour 20-21. At the weekend the cheaper band of Region 50 starts at 20, while
    // the other three presets change at 21.
    EXPECT_EQ(Tarife()->Zelle(1, 21), "045");
    EXPECT_EQ(Tarife()->Zelle(2, 21), "060");
}

TEST_F(Optionsdialog, ZweiterTarifErsetztDenErsten) {
    Oeffnen();
    // No OK in between, so only the second load may reach memory.
    Klick("SpeedButtonR200");
    Klick("SpeedButtonCity");
    Ok();
    for (int h = 0; h < 24; ++h) {
        // toInt reads "090" as decimal 90; the leading zero does not make it octal.
        EXPECT_EQ(z.TarifWerktags[h], Wert(kVorgaben[0].werktags, h).toInt()) << h;
        EXPECT_EQ(z.TarifFeiertag[h], Wert(kVorgaben[0].feiertag, h).toInt()) << h;
        EXPECT_EQ(z.TarifSonder[h], 300 + h) << h;
    }
}

TEST_F(Optionsdialog, Region200MitOk) {
    Oeffnen();
    Klick("SpeedButtonR200");
    Ok();
    // Three samples across the bands: index 9 lies in {9, 12}, index 2 in {2, 5}, and the special
    // tariff keeps 300 + 9.
    EXPECT_EQ(z.TarifWerktags[9], 12);
    EXPECT_EQ(z.TarifWerktags[2], 120);
    EXPECT_EQ(z.TarifSonder[9], 309);
    EXPECT_EQ(Gelesen().TarifWerktags[9], 12);
}

TEST_F(Optionsdialog, ModemGeraetHinUndZurueck) {
    // The second port. Its device appears only as a placeholder, so the field stays empty and
    // nothing is stored for it.
    z.ModemPort = 1;
    Oeffnen();
    QLineEdit* geraet = Edit("EditModemGeraet");
    EXPECT_EQ(geraet->text(), "");
    EXPECT_EQ(geraet->placeholderText(), "/dev/ttyS1");
    Gruppe("RadioGroupPort")->Knopf(3)->click();
    // The placeholder follows the choice of port at once, before OK.
    EXPECT_EQ(geraet->placeholderText(), "/dev/ttyS3");
    // The blanks around the name must be gone in memory and in the file, as they would be part of
    // a path.
    geraet->setText(" /dev/ttyUSB0 ");
    Ok();
    EXPECT_EQ(z.ModemGeraet, "/dev/ttyUSB0");
    EXPECT_EQ(z.ModemPort, 3);
    const Messzustand g = Gelesen();
    EXPECT_EQ(g.ModemGeraet, "/dev/ttyUSB0");
    EXPECT_EQ(g.ModemPort, 3);
    Oeffnen();
    EXPECT_EQ(geraet->text(), "/dev/ttyUSB0");
    // Emptying the field has to clear the stored name too; otherwise the old device would come
    // back on the next start.
    geraet->clear();
    Ok();
    EXPECT_EQ(Gelesen().ModemGeraet, "");
}

TEST_F(Optionsdialog, OkSpeichertAllesInTarimetIni) {
    Oeffnen();
    // Values that differ from one another where a mix-up matters, so that two swapped fields are
    // noticed. The month 2 has to arrive as 1.
    const std::pair<const char*, const char*> eingaben[] = {
        {"EditTelefoneinheit", "23"},   {"EditOnlineGrundkosten", "1490"},
        {"EditOnlineFreistunden", "18000"}, {"EditOnlineEinheitDauer", "60"},
        {"EditOnlineEinheitKosten", "10"},  {"EditAbrechnungsTag", "3"},
        {"EditAbrechnungsMonat", "2"},      {"EditZusatzFreidauer", "3600"},
        {"EditStartDatei", "/usr/bin/waol --schnell"},
    };
    for (auto [name, text] : eingaben) Edit(name)->setText(QString::fromUtf8(text));
    // Each click turns a box over from its preset state, so the expected values below follow from
    // the defaults of a new state.
    Box("CheckBoxOnline")->click();
    Box("CheckBoxDigitalanzeige")->click();
    Box("CheckBoxAOL")->click();
    Gruppe("RadioGroupAnzeige")->Knopf(1)->click();
    Gruppe("RadioGroupPort")->Knopf(2)->click();
    Ok();

    const Messzustand g = Gelesen();
    EXPECT_EQ(g.EinheitenKosten, 23);
    EXPECT_EQ(g.OnlineGrundkosten, 1490);
    EXPECT_EQ(g.OnlineFreidauer, 18000);
    EXPECT_EQ(g.OnlineDauer, 60);
    EXPECT_EQ(g.OnlineKosten, 10);
    EXPECT_EQ(g.OnlineAbrechnung, 3);
    EXPECT_EQ(g.LogbuchMonat, 1);
    EXPECT_EQ(g.ZusatzFreidauer, 3600);
    EXPECT_EQ(g.Startdatei, "/usr/bin/waol --schnell");
    // The box speaks of automatic detection, the setting of manual operation: unchecking the one
    // sets the other to true.
    EXPECT_TRUE(g.ManuellOnline);
    EXPECT_FALSE(g.ManuellFrei);
    EXPECT_FALSE(g.Digitalanzeige);
    EXPECT_TRUE(g.AnzeigeAOLFenster);
    EXPECT_FALSE(g.AnzeigeAktFenster);
    EXPECT_EQ(g.AnzeigeRefresh, 1);
    EXPECT_EQ(g.ModemPort, 2);
    // The holidays and the special tariff were not touched and must still be written in full.
    EXPECT_EQ(g.Feiertage, z.Feiertage);
    EXPECT_EQ(g.TarifSonder, z.TarifSonder);
}

// The meter lowers the extra free time while the dialog is open; an untouched edit keeps what
// the meter counted, a changed one sets the new value.
TEST_F(Optionsdialog, ZusatzFreidauerLaeuftWeiter) {
    z.ZusatzFreidauer = 3600;
    Oeffnen();
    EXPECT_EQ(Edit("EditZusatzFreidauer")->text(), "3600");
    // Stands for the meter, which goes on counting in the same state while the dialog shows the
    // older 3600.
    z.ZusatzFreidauer = 3000;
    Ok();
    // Had OK simply taken the number in the field, the 600 seconds used up in the meantime would
    // have been given back.
    EXPECT_EQ(z.ZusatzFreidauer, 3000);
    EXPECT_EQ(Gelesen().ZusatzFreidauer, 3000);

    Oeffnen();
    z.ZusatzFreidauer = 2900;
    // A typed value wins over both the one shown, 3000, and the one counted down to since, 2900.
    Edit("EditZusatzFreidauer")->setText("5000");
    Ok();
    EXPECT_EQ(z.ZusatzFreidauer, 5000);
    EXPECT_EQ(Gelesen().ZusatzFreidauer, 5000);
}

// A cost limit that the file holds as no number stays in the file through OK until the user
// types a limit; then that one is written.
TEST_F(Optionsdialog, UnlesbareKostengrenzeBleibtBisZurEingabe) {
    {
        // The block closes the stream at its end, so the lines are on disk before they are read.
        std::ofstream aus(z.IniPfad, std::ios::binary);
        aus << "[ALLGEMEIN]\r\nKostengrenze=abc\r\n";
    }
    // Takes in what the reading writes to stderr, so that it does not clutter the output of the
    // test.
    testing::internal::CaptureStderr();
    speicher.EinstellungenLesen();
    testing::internal::GetCapturedStderr();
    Oeffnen();
    // The field shows a 0 that is not in the file. OK must not take it for input, or it would
    // overwrite the text there.
    EXPECT_EQ(Edit("EditKostengrenze")->text(), "0");
    Ok();
    // Looks for the complete line with its line end, so a changed or shortened value is not
    // mistaken for the old one.
    EXPECT_NE(DateiInhalt(z.IniPfad).find("Kostengrenze=abc\r\n"), std::string::npos) << DateiInhalt(z.IniPfad);

    Oeffnen();
    Edit("EditKostengrenze")->setText("5000");
    Ok();
    // The old text must be gone altogether, not left beside the new entry.
    EXPECT_EQ(DateiInhalt(z.IniPfad).find("abc"), std::string::npos) << DateiInhalt(z.IniPfad);
    EXPECT_EQ(Gelesen().Kostengrenze, 5000);
}

// A refused write shows its message; the dialog stays open and the main window is left alone.
TEST_F(Optionsdialog, SchreibfehlerZeigtMeldung) {
    {
        // Creates an ordinary file with the name that the next path uses as a directory. Writing
        // there fails with ENOTDIR for any user, whereas missing write permission would not stop
        // root.
        std::ofstream sperre((verzeichnis.path() + "/datei").toStdString());
    }
    z.IniPfad = (verzeichnis.path() + "/datei/TARIMET.INI").toStdString();
    Oeffnen();
    QString meldung;
    bool kritisch = false;
    // The message box holds up Ok() until it is closed, so the check has to be arranged
    // beforehand. The timer fires in the box's own event loop, notes the text and the icon, and
    // closes the box.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            meldung = box->text();
            kritisch = box->icon() == QMessageBox::Critical;
            box->accept();
        }
    });
    Ok();
    // The message names the path and adds the system's reason on a second line.
    EXPECT_EQ(meldung, QString::fromStdString("Kann nicht nach " + z.IniPfad + " schreiben\n" + SystemGrund(ENOTDIR)));
    EXPECT_TRUE(kritisch);
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(anpassungen, 0);
    // The busy cursor must be taken back on the way out through the failure as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Abbruch();
}

// Without a system menu and a cancel button the dialog closes only through its buttons.
TEST_F(Optionsdialog, SchliesstNurUeberDieKnoepfe) {
    Oeffnen();
    Edit("EditTelefoneinheit")->setFocus();
    // An ordinary QDialog closes on Escape; this one has to swallow the key.
    QTest::keyClick(Edit("EditTelefoneinheit"), Qt::Key_Escape);
    EXPECT_TRUE(Dialog().isVisible());
    QCloseEvent wunsch;  // as the window manager asks it to close
    QSpontaneKeyEvent::setSpontaneous(&wunsch);
    qApp->notify(&Dialog(), &wunsch);  // sendEvent would clear the flag
    // A close event starts out as accepted, so the dialog must have refused it expressly.
    EXPECT_FALSE(wunsch.isAccepted());
    EXPECT_TRUE(Dialog().isVisible());
    // The same dialog does close through its button, so the refusal above does not lock the user
    // in.
    Abbruch();
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(Optionsdialog, HilfeOeffnetInhalt) {
    Oeffnen();
    Element<QPushButton>("BitBtnHilfe")->click();
    ASSERT_EQ(hilfeThemen.size(), 1u);
    // The empty topic asks for the contents page, and the dialog stays open behind the help.
    EXPECT_EQ(hilfeThemen[0], "");
    EXPECT_TRUE(Dialog().isVisible());
}

}  // namespace

namespace {

// The network interface beside the port choice: the machine's interfaces to choose from, any
// name to type, empty = the modem line; shown again as stored, and nothing without OK.
// The hint of the start without tariffs stands below the grid for as long as every cell is 0.
TEST_F(Optionsdialog, TarifHinweisSolangeAlleTarifeNull) {
    // Only with all three tables at 0 is there no tariff at all; the fixture's numbers would hide
    // the hint from the start.
    for (int h = 0; h < 24; ++h) z.TarifWerktags[h] = z.TarifFeiertag[h] = z.TarifSonder[h] = 0;
    Oeffnen();
    Element<QTabWidget>("Register")->setCurrentIndex(3);
    QApplication::processEvents();
    auto* hinweis = Element<QLabel>("LabelTarifHinweis");
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().contains("0 Sekunden"));
    EXPECT_TRUE(hinweis->text().contains("Standardtarif"));
    // The hint reacts to the cells and goes as soon as the preset is loaded, without waiting for
    // OK.
    Element<QToolButton>("SpeedButtonCity")->click();
    EXPECT_FALSE(hinweis->isVisible());
    // Drops the loaded preset, so the tables are still 0 in memory for the second half.
    Dialog().reject();
    // A single cell other than 0 is a tariff the user entered.
    z.TarifSonder[23] = 90;
    Oeffnen();
    Element<QTabWidget>("Register")->setCurrentIndex(3);
    EXPECT_FALSE(hinweis->isVisible());
    // The cell counts by its number and not its text: "000" is 0, and the hint comes back.
    Tarife()->ZelleSetzen(3, 24, "000");
    EXPECT_TRUE(hinweis->isVisible());
}

// The console hint stands below the port choice while the line is the carrier of a port that is
// the system's console.
TEST_F(Optionsdialog, KonsolenHinweisBeimGewaehltenPort) {
    z.ModemPort = 0;
    // Replaces the question to the system, so the test does not depend on whether the machine has
    // a serial console. It is set before the opening, which already asks for the hint.
    Dialog().istKonsole = [](const std::string& geraet) { return geraet == "/dev/ttyS0"; };
    Oeffnen();
    Element<QTabWidget>("Register")->setCurrentIndex(4);
    QApplication::processEvents();
    auto* hinweis = Element<QLabel>("LabelKonsolenHinweis");
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().startsWith("COM1 ist die Konsole des Systems"));
    // The label holds the short form; the full text with the device is in the tip.
    EXPECT_EQ(hinweis->toolTip(), QString::fromStdString(KonsolenHinweisText("/dev/ttyS0")));
    auto* port = Gruppe("RadioGroupPort");
    // The second port leads to another device, so the hint goes, and comes back with the first.
    port->Knopf(1)->click();
    EXPECT_FALSE(hinweis->isVisible());
    port->Knopf(0)->click();
    EXPECT_TRUE(hinweis->isVisible());
    Box("CheckBoxOnline")->click();  // switched by hand: the port is not read
    EXPECT_FALSE(hinweis->isVisible());
    Box("CheckBoxOnline")->click();
    EXPECT_TRUE(hinweis->isVisible());
    // With a network interface named, the line is no longer the carrier, so the chosen port does
    // not matter.
    Element<QComboBox>("ComboBoxNetzwerkschnittstelle")->setEditText("ppp0");
    EXPECT_FALSE(hinweis->isVisible());
    Element<QComboBox>("ComboBoxNetzwerkschnittstelle")->setEditText("");
    // A typed device goes before the port choice: COM1 is still selected, yet the hint goes.
    Edit("EditModemGeraet")->setText("/dev/ttyUSB0");
    EXPECT_FALSE(hinweis->isVisible());
    Edit("EditModemGeraet")->setText("/dev/ttyS0");
    EXPECT_TRUE(hinweis->isVisible());
    // The hint names what the user entered, so it now begins with the device and not with COM1.
    EXPECT_TRUE(hinweis->text().startsWith("/dev/ttyS0 ist die Konsole des Systems"));
}

// A name no interface can bear is marked as a holiday that is never recognised: red, with the
// reason as its tip, from the showing on and while it is typed; a good name is unmarked.
TEST_F(Optionsdialog, UnmoeglicheNetzwerkschnittstelleRotMarkiert) {
    // Already stored when the dialog opens, so the mark must come from filling and not only from
    // typing.
    z.Netzwerkschnittstelle = "a/b";
    Oeffnen();
    auto* netz = Element<QComboBox>("ComboBoxNetzwerkschnittstelle");
    ASSERT_NE(netz, nullptr);
    const QColor rot(255, 0, 0);
    EXPECT_EQ(netz->lineEdit()->palette().color(QPalette::Text), rot);
    EXPECT_TRUE(netz->toolTip().contains(QString::fromUtf8("enthält \"/\""))) << netz->toolTip().toStdString();
    // Kept to show that a good name brings back another text and not just another colour.
    const QString tipp = netz->toolTip();

    netz->setEditText("ppp0");
    EXPECT_NE(netz->lineEdit()->palette().color(QPalette::Text), rot);
    EXPECT_TRUE(netz->toolTip().contains("ppp0")) << netz->toolTip().toStdString();  // the usual tip
    EXPECT_NE(netz->toolTip(), tipp);

    // Added behind the "ppp0" already there: 4 + 13 = 17 bytes. Linux allows 15 for the name of an
    // interface.
    QTest::keyClicks(netz->lineEdit(), "abcdefghijklm");  // 17 bytes
    EXPECT_EQ(netz->lineEdit()->palette().color(QPalette::Text), rot);
    EXPECT_TRUE(netz->toolTip().contains("17 Byte")) << netz->toolTip().toStdString();
    // Empty is a valid choice, no interface at all, and must not be marked.
    netz->setEditText("");
    EXPECT_NE(netz->lineEdit()->palette().color(QPalette::Text), rot);
}

TEST_F(Optionsdialog, NetzwerkschnittstelleHinUndZurueck) {
    TfrmOptionen& d = Oeffnen();
    auto* netz = Element<QComboBox>("ComboBoxNetzwerkschnittstelle");
    ASSERT_NE(netz, nullptr);
    EXPECT_EQ(Element<QLabel>("LabelNetzwerkschnittstelle")->text(), "Netzwerkschnittstelle:");
    EXPECT_TRUE(netz->isEditable());
    EXPECT_EQ(netz->currentText(), "");
    // The first entry is empty, so the user can go back to the modem line from the list too.
    EXPECT_EQ(netz->itemText(0), "");
    QStringList namen;
    for (int i = 1; i < netz->count(); ++i) namen << netz->itemText(i);
    for (const std::string& n : Netzwerkschnittstellen()) EXPECT_TRUE(namen.contains(QString::fromStdString(n))) << n;
    // Together with the loop above, the equal number shows that the list holds no name beyond
    // those of the machine.
    EXPECT_EQ(namen.size(), static_cast<qsizetype>(Netzwerkschnittstellen().size()));

    // On the page beside the port group, clear of every other control and of the buttons' row.
    QWidget* seite = Element<QWidget>("SeiteOptionen");
    for (QWidget* neu : {static_cast<QWidget*>(netz), static_cast<QWidget*>(Element<QLabel>("LabelNetzwerkschnittstelle"))}) {
        EXPECT_EQ(neu->parentWidget(), seite);
        EXPECT_LE(neu->mapTo(&d, QPoint(0, neu->height())).y(), 276);
        // Only direct children of the page share its coordinates, so only their geometries can be
        // compared with each other.
        for (QWidget* anderes : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (anderes == netz || anderes == Element<QLabel>("LabelNetzwerkschnittstelle")) continue;
            EXPECT_FALSE(neu->geometry().intersects(anderes->geometry())) << anderes->objectName().toStdString();
        }
    }
    EXPECT_GT(netz->x(), Gruppe("RadioGroupPort")->geometry().right());

    // The blanks must be gone before storing, as " ppp0 " would name no interface.
    netz->setEditText(" ppp0 ");
    Ok();
    EXPECT_EQ(z.Netzwerkschnittstelle, "ppp0");
    EXPECT_EQ(Gelesen().Netzwerkschnittstelle, "ppp0");
    Oeffnen();
    EXPECT_EQ(netz->currentText(), "ppp0");
    // Discarded by the cancel button, so the next opening has to show the stored name again and
    // not this one.
    netz->setEditText("wwan0");
    Abbruch();
    EXPECT_EQ(z.Netzwerkschnittstelle, "ppp0");
    Oeffnen();
    EXPECT_EQ(netz->currentText(), "ppp0");
    // Chooses the empty entry from the list; it must clear the stored name just as an emptied
    // field would.
    netz->setCurrentIndex(0);
    Ok();
    EXPECT_EQ(z.Netzwerkschnittstelle, "");
    EXPECT_EQ(Gelesen().Netzwerkschnittstelle, "");
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before QApplication, whose constructor chooses the platform; without a setting from
    // outside no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // OK takes over "beim Anmelden starten": the user's own autostart folder stays untouched.
    QTemporaryDir konfiguration;
    // Set before any dialog exists. The directory is declared ahead of the application and so
    // outlives it; it is removed when main returns.
    qputenv("XDG_CONFIG_HOME", konfiguration.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
