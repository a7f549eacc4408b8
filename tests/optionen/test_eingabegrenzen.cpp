// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers typed into the options dialog are limited at typing to what their setting holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/Optionen/Bedienelemente.h"
#include "ui/Optionen/Zahlenfelder.h"
#include "core/Speicher.h"
#include "ui/Optionen/TfrmOptionen.h"

using namespace Optionen;

namespace {

// Hands out the same moment on each call, 14 March 1997, 10:00, so that no result can change with
// the day of the run.
class FesteUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override { return {KodiereDatumZeit({1997, 3, 14}, {10, 0, 0}), 1000}; }
};

// The month field shows LogbuchMonat (0..12) one higher than it is kept.
constexpr Zahlenbereich kAbrechnungsmonat{1, 13};

// Checks the rule by itself, without a dialog: may this text stand in a field of this range?
// Unfinished input has to pass where it can still become a number, so "" and "+" are typable, and
// "-" is typable only in a range that reaches below 0.
TEST(Tippbar, JeBereich) {
    const struct {
        const char* text;
        Zahlenbereich bereich;
        // The longest text allowed, counted in characters and not by value: "031" is refused at 2
        // although 31 is in range. 0 sets no limit, as the ten digits of "2147483647" pass with
        // it.
        int hoechstens;
        bool tippbar;
    } faelle[] = {
        {"", kNichtNegativ, 0, true},          {"+", kNichtNegativ, 0, true},
        {"-", kNichtNegativ, 0, false},        {"-", kGanzzahl, 0, true},
        {"-5", kNichtNegativ, 0, false},       {"-5", kGanzzahl, 0, true},
        {"0", kNichtNegativ, 0, true},         {"007", kNichtNegativ, 0, true},
        {"2147483647", kNichtNegativ, 0, true}, {"2147483648", kNichtNegativ, 0, false},
        {"-2147483648", kGanzzahl, 0, true},   {"-2147483649", kGanzzahl, 0, false},
        {"99999999999999999999", kGanzzahl, 0, false},
        {"12a", kGanzzahl, 0, false},          {" 12 ", kGanzzahl, 0, true},
        {" ", kNichtNegativ, 0, true},         {" -", kNichtNegativ, 0, false},
        {"1 2", kGanzzahl, 0, false},          {"0x1E", kGanzzahl, 0, false},
        {"$1E", kGanzzahl, 0, false},          {"١٢", kGanzzahl, 0, false},
        {"32767", kTarifzelle, 0, true},       {"32768", kTarifzelle, 0, false},
        {"99999", kTarifzelle, 0, false},      {"-1", kTarifzelle, 0, false},
        {"0", kAbrechnungstag, 2, true},       {"31", kAbrechnungstag, 2, true},
        {"32", kAbrechnungstag, 2, false},     {"031", kAbrechnungstag, 2, false},
        {"05", kAbrechnungstag, 2, true},      {"+5", kAbrechnungstag, 2, true},
        {"0", kAbrechnungsmonat, 2, false},    {"1", kAbrechnungsmonat, 2, true},
        {"13", kAbrechnungsmonat, 2, true},    {"14", kAbrechnungsmonat, 2, false},
    };
    // The texts go through fromUtf8 because one case holds Arabic digits, which must be refused
    // although they are digits in Unicode.
    for (const auto& f : faelle)
        EXPECT_EQ(Tippbar(QString::fromUtf8(f.text), f.bereich, f.hoechstens), f.tippbar)
            << '"' << f.text << "\" in " << f.bereich.kleinste << ".." << f.bereich.groesste;
}

// Runs the real dialog on a state and an INI file in a temporary directory, so that a typed number
// can be followed from the field into memory and on into the file.
class Eingabegrenzen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(verzeichnis.isValid());
        z.IniPfad = (verzeichnis.path() + "/TARIMET.INI").toStdString();
        z.LogPfad = (verzeichnis.path() + "/TARIMET.LOG").toStdString();
        // The paths are set before the dialog is built. Its two callbacks do nothing here, as
        // these tests look only at fields and stored values.
        dialog = std::make_unique<TfrmOptionen>(z, speicher, [] {}, [](const QString&) {});
    }

    // Showing the dialog fills its fields from z, so a test sets z first. The pending events are
    // worked off before any key is sent.
    void Oeffnen() {
        dialog->show();
        QApplication::processEvents();
    }
    // click() runs the button's handler before it returns, so memory and file can be checked on
    // the next line.
    void Ok() { dialog->findChild<QPushButton*>(QStringLiteral("BitBtnOK"))->click(); }

    // Reads the file into a fresh state that shares nothing with z but the path; a value that
    // reached only memory would show up here as a difference.
    Messzustand Gelesen() {
        Messzustand g;
        g.IniPfad = z.IniPfad;
        Dateispeicher s(g, uhr);
        s.EinstellungenLesen();
        s.GesamtLesen();
        return g;
    }

    QTemporaryDir verzeichnis;
    Messzustand z;
    FesteUhr uhr;
    // Declared after z and uhr, which it is built from, and before the dialog, which is therefore
    // destroyed first, while the state and the storage it works with still exist.
    Dateispeicher speicher{z, uhr};
    std::unique_ptr<TfrmOptionen> dialog;
};

// Each keystroke that would leave no number the setting can hold is refused; what stays is
// stored on OK, and text that is still no number keeps the value as before.
TEST_F(Eingabegrenzen, GetippteZahlenBleibenImBereich) {
    using Wert = std::function<int32_t(const Messzustand&)>;
    const Wert kosten = [](const Messzustand& m) { return m.EinheitenKosten; };
    const Wert grundkosten = [](const Messzustand& m) { return m.OnlineGrundkosten; };
    const Wert freidauer = [](const Messzustand& m) { return m.OnlineFreidauer; };
    const Wert dauer = [](const Messzustand& m) { return m.OnlineDauer; };
    const Wert einheit = [](const Messzustand& m) { return m.OnlineKosten; };
    const Wert tag = [](const Messzustand& m) { return m.OnlineAbrechnung; };
    // The kept month is one lower than the typed one. The braces allow only a widening conversion
    // to the common result type.
    const Wert monat = [](const Messzustand& m) { return int32_t{m.LogbuchMonat}; };
    const Wert zusatz = [](const Messzustand& m) { return m.ZusatzFreidauer; };
    const struct {
        const char* feld;
        const char* getippt;
        // What is left in the field after the last key. For "32" as the day, 3 is taken and 32
        // exceeds 31, so "3" stays; for "07" as the month, the 0 is below 1 and refused, so "7"
        // stays.
        const char* steht;
        Wert wert;
        int32_t gespeichert;
    } faelle[] = {
        {"EditTelefoneinheit", "-5", "5", kosten, 5},
        {"EditTelefoneinheit", "99999999999", "999999999", kosten, 999999999},
        {"EditTelefoneinheit", "", "", kosten, 12},  // no number: the value as before
        {"EditOnlineGrundkosten", "12a3", "123", grundkosten, 123},
        {"EditOnlineFreistunden", "-3600", "-3600", freidauer, -3600},
        {"EditOnlineEinheitDauer", "-60", "60", dauer, 60},
        {"EditOnlineEinheitKosten", "+10", "+10", einheit, 10},
        {"EditOnlineEinheitKosten", "-", "", einheit, 1},
        {"EditAbrechnungsTag", "32", "3", tag, 3},
        {"EditAbrechnungsTag", "31", "31", tag, 31},
        {"EditAbrechnungsTag", "0", "0", tag, 0},
        {"EditAbrechnungsTag", "-1", "1", tag, 1},
        {"EditAbrechnungsMonat", "13", "13", monat, 12},
        {"EditAbrechnungsMonat", "14", "1", monat, 0},
        {"EditAbrechnungsMonat", "0", "", monat, 4},  // no number: the month as before
        {"EditAbrechnungsMonat", "07", "7", monat, 6},
        {"EditZusatzFreidauer", "2147483648", "214748364", zusatz, 214748364},
        {"EditZusatzFreidauer", "-60", "-60", zusatz, -60},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " \"" + f.getippt + "\"");
        // Assigned in place, because dialog and storage go on working with this same object. The
        // assignment also clears the paths, so they are set again.
        z = Messzustand{};
        z.IniPfad = (verzeichnis.path() + "/TARIMET.INI").toStdString();
        z.LogPfad = (verzeichnis.path() + "/TARIMET.LOG").toStdString();
        // A month that differs from the results of the other month cases, so that "kept as before"
        // can be told from "stored anew".
        z.LogbuchMonat = 4;
        Oeffnen();
        auto* feld = dialog->findChild<QLineEdit*>(QString::fromLatin1(f.feld));
        ASSERT_NE(feld, nullptr);
        feld->clear();
        // Sent key by key, since the limit acts on each keystroke: from "12a3" only the a is
        // dropped and the 3 is still taken.
        QTest::keyClicks(feld, QString::fromUtf8(f.getippt));
        EXPECT_EQ(feld->text(), QString::fromUtf8(f.steht));
        Ok();
        // A field left without a number does not hold up OK; the dialog closes all the same.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(f.wert(z), f.gespeichert);
        EXPECT_EQ(f.wert(Gelesen()), f.gespeichert);
    }
}

// A tariff cell holds a 16-bit unit length: "99999" can no longer be stored as -31073.
TEST_F(Eingabegrenzen, TarifzelleNimmtNurSechzehnBit) {
    const struct {
        // The grid column, which also picks the table: 1 is TarifWerktags, 2 TarifFeiertag, 3
        // TarifSonder.
        int spalte;
        const char* getippt;
        const char* steht;
        int16_t gespeichert;
    } faelle[] = {
        {1, "99999", "9999", 9999},
        {2, "32767", "32767", 32767},
        {3, "32768", "3276", 3276},
        {1, "-90", "90", 90},
        {2, "9x0", "90", 90},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.spalte) + " \"" + f.getippt + "\"");
        Oeffnen();
        // Opening starts on the first page, and a grid on a hidden page could not take the focus
        // for its editor.
        dialog->findChild<QTabWidget*>(QStringLiteral("Register"))->setCurrentIndex(3);
        auto* t = dialog->findChild<Textgitter*>(QStringLiteral("TabelleTarife"));
        ASSERT_NE(t, nullptr);
        t->setFocus();
        t->AktuelleZelleSetzen(f.spalte, 10);  // hour 09-10 h
        QApplication::processEvents();
        ASSERT_TRUE(t->EditorOffen());
        // Once the cell is open its editor has the focus, and the keys must go there and not to
        // the grid.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // The old content is removed first, because the limit judges the whole text in the cell
        // and not just the new digits.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, QString::fromUtf8(f.getippt));
        EXPECT_EQ(t->Zelle(f.spalte, 10), QString::fromUtf8(f.steht));
        Ok();
        // Row 0 holds the headings, so row 10 belongs to index 9.
        const auto& tabelle = f.spalte == 1 ? z.TarifWerktags : f.spalte == 2 ? z.TarifFeiertag : z.TarifSonder;
        EXPECT_EQ(tabelle[9], f.gespeichert);
        const Messzustand g = Gelesen();
        const auto& gelesen = f.spalte == 1 ? g.TarifWerktags : f.spalte == 2 ? g.TarifFeiertag : g.TarifSonder;
        EXPECT_EQ(gelesen[9], f.gespeichert);
    }
}

// A stored value outside the range is shown and kept whole.
TEST_F(Eingabegrenzen, GespeicherteWerteBleibenWieSieSind) {
    // Set directly in z, past the typing limit; a minus sign could not be typed into either field.
    z.TarifSonder[9] = -5;
    z.OnlineDauer = -6;
    Oeffnen();
    auto* t = dialog->findChild<Textgitter*>(QStringLiteral("TabelleTarife"));
    EXPECT_EQ(t->Zelle(3, 10), "-005");
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("EditOnlineEinheitDauer"))->text(), "-6");
    // OK without a single key pressed: taking the fields over must not force the values into the
    // range for typing.
    Ok();
    EXPECT_EQ(z.TarifSonder[9], -5);
    EXPECT_EQ(z.OnlineDauer, -6);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // set from outside is respected; otherwise the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
