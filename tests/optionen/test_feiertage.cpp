// SPDX-License-Identifier: GPL-3.0-or-later
// Which holiday entries the day classification can recognise, and how the holidays page says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "ui/Optionen/Bedienelemente.h"
#include "components/Textgitter.h"
#include "core/Feiertagsform.h"
#include "core/Speicher.h"
#include "core/TagEinstufen.h"
#include "ui/Optionen/TfrmOptionen.h"


namespace {

// The moment is an open field, preset to 25 December 1996, 10:00, the day that the holiday entries
// below are measured against.
class FesteUhr : public Uhr {
public:
    Zeitpunkt jetzt{KodiereDatumZeit({1996, 12, 25}, {10, 0, 0}), 0};
    Zeitpunkt Jetzt() override { return jetzt; }
};

TEST(FeiertagsformTest, NurTagUndMonatMitTrennerWerdenErkannt) {
    struct Fall {
        const char* eintrag;
        const char* trenner;
        bool erkannt;
    };
    // "29.02." passes because the entry has no year that could rule it out, while "30.02." and
    // "31.04." exist in no year. Days and months need two digits, the separator must also stand at
    // the end, and blanks count only as part of the separator, as in ". ". An empty entry passes,
    // so unused rows are not faulted.
    const Fall faelle[] = {
        {"", ".", true},           {"25.12.", ".", true},      {"01.01.", ".", true},     {"29.02.", ".", true},
        {"31.12.", ".", true},     {"25/12/", "/", true},      {"25.12.1996", ".", false}, {"25.12", ".", false},
        {"25/12/", ".", false},    {"25.12.", "/", false},     {"5.12.", ".", false},     {"25.1.", ".", false},
        {"32.01.", ".", false},    {"00.05.", ".", false},     {"30.02.", ".", false},    {"31.04.", ".", false},
        {"01.13.", ".", false},    {"01.00.", ".", false},     {" 25.12.", ".", false},   {"25.12. ", ".", false},
        {"ab.cd.", ".", false},    {"25. 12.", ".", false},    {"25-12-", "-", true},     {"25. 12. ", ". ", true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FeiertagErkennbar(f.eintrag, f.trenner), f.erkannt) << "\"" << f.eintrag << "\" with \"" << f.trenner << "\"";
    // The separator stands in both places, after the day and after the month.
    EXPECT_EQ(FeiertagsForm("."), "TT.MM.");
    EXPECT_EQ(FeiertagsForm("/"), "TT/MM/");
}

// What the form promises holds for the day classification: a recognised entry makes its day a
// holiday, an entry with a year does not.
TEST(FeiertagsformTest, ErkannteEintraegeMachenIhrenTagZumFeiertag) {
    // One entry of the right form and two that name the same day in another form; "25.12.1996"
    // does not count even on that very date.
    for (const char* eintrag : {"25.12.", "25.12.1996", "25.12"}) {
        Messzustand z;
        // Set by hand, so that the outcome does not hang on the date format of the machine.
        z.trenner = Trenner{".", ":"};
        z.Feiertage[3] = eintrag;
        // The same value for each hour: EinheitDauer then tells by itself which table was used, 90
        // for a working day and 240 for a holiday, whatever the hour.
        for (int h = 0; h < 24; ++h) {
            z.TarifWerktags[h] = 90;
            z.TarifFeiertag[h] = 240;
        }
        FesteUhr uhr;  // 25 December 1996, a Wednesday
        // The smallest view that the classification accepts. It ignores colours and messages, and
        // reports the special tariff as not chosen, so the decision lies between weekday and
        // holiday.
        struct : Ansicht {
            bool IstImVordergrund() const override { return true; }
            bool IstMinimiert() const override { return false; }
            bool AnderesFensterOffen() const override { return false; }
            void InDenVordergrund() override {}
            Farbe LabelOnlineFarbe() const override { return {}; }
            void LabelOnlineFaerben(Farbe) override {}
            void LabelFreiFaerben(Farbe) override {}
            void TagFaerben(int, Farbe) override {}
            bool WahlSignal() const override { return false; }
            bool WahlSondertarif() const override { return false; }
            void AnzeigeAktualisieren() override {}
            void FehlerMelden(const std::string&) override {}
        } ansicht;
        TagEinstufen(z, uhr, ansicht);
        // Compares two truth values, so a recognised entry that makes no holiday fails just like
        // an unrecognised one that does.
        EXPECT_EQ(z.EinheitDauer == 240, FeiertagErkennbar(eintrag, ".")) << eintrag;
    }
}

// Opens the dialog on the holidays page with one recognisable entry and two that are not; row 4 is
// left empty for typing.
class FeiertageSeite : public ::testing::Test {
protected:
    QTemporaryDir verzeichnis;
    Messzustand z;
    FesteUhr uhr;
    Dateispeicher speicher{z, uhr};
    std::unique_ptr<TfrmOptionen> dialog;

    void SetUp() override {
        z.IniPfad = (verzeichnis.path() + "/TARIMET.INI").toStdString();
        z.LogPfad = (verzeichnis.path() + "/TARIMET.LOG").toStdString();
        z.trenner = Trenner{".", ":"};
        z.Feiertage[1] = "01.01.";
        z.Feiertage[2] = "25.12.1996";
        // Refused for its one-digit day.
        z.Feiertage[3] = "3.10.";
        dialog = std::make_unique<TfrmOptionen>(z, speicher, [] {}, [](const QString&) {});
        dialog->show();
        // Comes after show(), because opening the dialog goes back to the first page.
        dialog->findChild<QTabWidget*>()->setCurrentIndex(2);
        QApplication::processEvents();
    }
    Textgitter* Tabelle() { return dialog->findChild<Textgitter*>("TabelleFeiertage"); }
    // Asks the model directly for what the view would draw in the date column, so no pixels have
    // to be compared. IndexVon takes the column first, then the row.
    QVariant Rolle(int zeile, int rolle) {
        return Tabelle()->Modell().data(Tabelle()->Modell().IndexVon(1, zeile), rolle);
    }
    // A cell without a colour of its own yields an invalid QColor, which is unequal to red and so
    // counts as unmarked.
    bool Rot(int zeile) { return Rolle(zeile, Qt::ForegroundRole).value<QColor>() == QColor(255, 0, 0); }
    QString Hinweis(int zeile) { return Rolle(zeile, Qt::ToolTipRole).toString(); }
};

TEST_F(FeiertageSeite, HinweisNenntDieFormMitDemTrennerDesSystems) {
    auto* hinweis = dialog->findChild<QLabel*>("LabelFeiertagsForm");
    ASSERT_NE(hinweis, nullptr);
    // isVisible() is true only if the parents are shown too, so this also proves that the page is
    // in front.
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().startsWith("Form: TT.MM. (gilt in jedem Jahr)")) << hinweis->text().toStdString();
    EXPECT_TRUE(hinweis->text().contains("TT.MM.JJJJ"));
    // On the page, beside the table, under the text above it, and not cut off.
    QWidget* seite = hinweis->parentWidget();
    // The label's geometry is given in the page's coordinates, as is the page's own rect, so the
    // two compare directly.
    EXPECT_TRUE(seite->rect().contains(hinweis->geometry())) << seite->width() << "x" << seite->height();
    auto* memo = dialog->findChild<QWidget*>("Memo1");
    EXPECT_GE(hinweis->y(), memo->geometry().bottom());
    // A label that does not wrap reports -1 here, and the next check would then pass without
    // saying anything.
    EXPECT_GE(hinweis->heightForWidth(hinweis->width()), 1);
    EXPECT_LE(hinweis->heightForWidth(hinweis->width()), hinweis->height());
}

TEST_F(FeiertageSeite, UnerkennbareEintraegeRotDieAnderenNicht) {
    EXPECT_FALSE(Rot(1));
    EXPECT_TRUE(Rot(2));
    EXPECT_TRUE(Rot(3));
    EXPECT_FALSE(Rot(4));  // empty
    EXPECT_FALSE(Hinweis(2).isEmpty());

    // Typed in: marked at once, and unmarked again when mended.
    Tabelle()->ZelleSetzen(1, 4, "31.02.");
    // The form is right but the day does not exist, so the mark looks at the calendar as well.
    EXPECT_TRUE(Rot(4));
    // Mending the entry must take away the tip along with the colour.
    Tabelle()->ZelleSetzen(1, 4, "03.10.");
    EXPECT_FALSE(Rot(4));
    EXPECT_TRUE(Hinweis(4).isEmpty());

    // The entries are still taken as typed on OK: the marking only tells.
    dialog->findChild<QPushButton*>("BitBtnOK")->click();
    // The red entry is stored unchanged, year included.
    EXPECT_EQ(z.Feiertage[2], "25.12.1996");
    EXPECT_EQ(z.Feiertage[4], "03.10.");
}

TEST_F(FeiertageSeite, NeuesOeffnenMarkiertNachDemGespeicherten) {
    // Changed behind the open dialog. Hiding goes past OK, so the old cell text is not written
    // back, and the next showing has to fill and mark the rows anew.
    z.Feiertage[2] = "24.12.";
    dialog->hide();
    dialog->show();
    QApplication::processEvents();
    EXPECT_FALSE(Rot(2));
    EXPECT_TRUE(Rot(3));
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, as the platform is chosen there; a value from
    // outside wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
