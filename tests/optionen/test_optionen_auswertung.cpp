// SPDX-License-Identifier: GPL-3.0-or-later
// The cost limit on page "Grunddaten" and the holidays of the year on page "Feiertage".
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/Profil.h"
#include "core/Speicher.h"
#include "components/Textgitter.h"
#include "ui/Optionen/TfrmOptionen.h"

namespace {

// Drives the options dialog through its widgets and checks what then stands in the shared
// Messzustand and in an INI file in a temporary folder. Each test opens the dialog, changes or
// clicks something and confirms with OK; a further Oeffnen builds a new dialog over the same
// state, so a value saved in one round is what the next round shows. The clock stands still until
// a test sets it, which fixes the year that the holiday button names.
struct FesteUhr : Uhr {
    Zeitpunkt jetzt{KodiereDatumZeit({2026, 12, 20}, {12, 0, 0}), 1'000'000};
    Zeitpunkt Jetzt() override { return jetzt; }
};

class OptionenAuswertung : public ::testing::Test {
protected:
    QTemporaryDir verzeichnis;
    Messzustand z;
    FesteUhr uhr;
    Dateispeicher speicher{z, uhr};
    // Declared after z and speicher, which it works on, so it is destroyed before them.
    std::unique_ptr<TfrmOptionen> dialog;
    QStringList hinweise;

    void SetUp() override {
        z.IniPfad = (verzeichnis.path() + "/TARIMET.INI").toStdString();
        z.LogPfad = (verzeichnis.path() + "/TARIMET.LOG").toStdString();
        z.trenner = Trenner{".", ":"};
    }
    void Oeffnen() {
        // The new dialog is complete before the assignment deletes the old one. Widget pointers
        // fetched earlier are dangling from then on and have to be looked up again with K.
        dialog = std::make_unique<TfrmOptionen>(z, speicher, [] {}, [](const QString&) {});
        // Collects the hint texts so that a test can count and compare them. It has to be set
        // before the holiday button is clicked.
        dialog->feiertagsHinweis = [this](const QString& t) { hinweise << t; };
        dialog->show();
        // Lets the pending show and layout events run, since the tests compare widget geometry
        // right afterwards.
        QApplication::processEvents();
    }
    template <class T>
    T* K(const char* name) {
        T* w = dialog->findChild<T*>(name);
        // An ASSERT is not possible in a function that returns a value, so a wrong object name is
        // reported here and the null pointer still goes to the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Textgitter* Feiertage() { return K<Textgitter>("TabelleFeiertage"); }
};

TEST_F(OptionenAuswertung, KostengrenzeNurImDateiWennGesetzt) {
    Oeffnen();
    QLineEdit* feld = K<QLineEdit>("EditKostengrenze");
    EXPECT_EQ(feld->text(), "0");
    QLabel* beschriftung = K<QLabel>("LabelKostengrenze");
    EXPECT_EQ(beschriftung->text(), "Kostengrenze je Monat:");
    // Every word whole in its two lines, and the label clear of the edit.
    for (const QString& wort : beschriftung->text().split(' '))
        EXPECT_LE(beschriftung->fontMetrics().horizontalAdvance(wort), beschriftung->width()) << wort.toStdString();
    EXPECT_LE(beschriftung->heightForWidth(beschriftung->width()), beschriftung->height());
    // Beside the reminder month, inside the group, overlapping nothing of it.
    QWidget* gruppe = feld->parentWidget();
    EXPECT_TRUE(gruppe->rect().contains(feld->geometry()));
    // Direct children only: geometry() is relative to the parent, so deeper widgets would be
    // measured in other coordinates than the edit.
    for (QWidget* w : gruppe->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == feld || !w->isVisible()) continue;
        EXPECT_FALSE(w->geometry().intersects(feld->geometry())) << w->objectName().toStdString();
    }
    K<QPushButton>("BitBtnOK")->click();
    // The fallback "fehlt" tells a missing key from a stored 0: confirming an untouched 0 must not
    // write the key.
    EXPECT_EQ(Profil::Laden(z.IniPfad).TextLesen("ALLGEMEIN", "Kostengrenze", "fehlt"), "fehlt");

    Oeffnen();
    feld = K<QLineEdit>("EditKostengrenze");
    feld->clear();
    // Sent key by key, because setText would go past the input check that has to drop the minus.
    QTest::keyClicks(feld, "-3000");  // the sign is refused at typing
    EXPECT_EQ(feld->text(), "3000");
    K<QPushButton>("BitBtnOK")->click();
    EXPECT_EQ(z.Kostengrenze, 3000);
    EXPECT_EQ(Profil::Laden(z.IniPfad).ZahlLesen("ALLGEMEIN", "Kostengrenze", 0), 3000);

    // Set back to 0: saved as such, since the file has the key now.
    Oeffnen();
    EXPECT_EQ(K<QLineEdit>("EditKostengrenze")->text(), "3000");
    K<QLineEdit>("EditKostengrenze")->setText("0");
    K<QPushButton>("BitBtnOK")->click();
    EXPECT_EQ(Profil::Laden(z.IniPfad).TextLesen("ALLGEMEIN", "Kostengrenze", "fehlt"), "0");
}

TEST_F(OptionenAuswertung, FeiertageDesJahresInEineFastVolleListe) {
    // The list counts from 1. The rows become "01.02." to "20.02.", and the three lines below then
    // make row 5 a holiday and rows 9 and 17 free.
    for (int i = 1; i <= 20; ++i) z.Feiertage[static_cast<size_t>(i)] = QString("%1.02.").arg(i, 2, 10, QChar('0')).toStdString();
    z.Feiertage[5] = "25.12.";  // listed already
    z.Feiertage[9] = "";
    z.Feiertage[17] = "";
    Oeffnen();
    QPushButton* knopf = K<QPushButton>("BitBtnFeiertage");
    EXPECT_EQ(knopf->text(), "Feiertage 2026 eintragen");
    EXPECT_GE(knopf->width(), knopf->sizeHint().width());
    EXPECT_FALSE(knopf->geometry().intersects(Feiertage()->geometry()));

    knopf->click();
    // The free rows are filled from the top in date order: the first missing holiday goes to row
    // 9, the next to row 17. Row 5 is not entered twice and row 1 keeps its own date.
    EXPECT_EQ(Feiertage()->Zelle(1, 9), "01.01.");
    EXPECT_EQ(Feiertage()->Zelle(1, 17), "03.04.");  // Karfreitag 2026
    EXPECT_EQ(Feiertage()->Zelle(1, 5), "25.12.");
    EXPECT_EQ(Feiertage()->Zelle(1, 1), "01.02.");
    // ASSERT, since hinweise[0] below needs an element. Two holidays found a row and one was
    // listed already, so the 6 left over make nine for the year.
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_EQ(hinweise[0], "Die Tabelle hat nur 20 Plätze: 6 der Feiertage 2026 fanden keinen Platz mehr und "
                           "wurden nicht eingetragen.");
    // Said beside the button, not in a box, until the table changes.
    QLabel* ohnePlatz = K<QLabel>("LabelFeiertageOhnePlatz");
    EXPECT_FALSE(ohnePlatz->isHidden());
    EXPECT_EQ(ohnePlatz->text(), hinweise[0]);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(ohnePlatz->geometry().intersects(knopf->geometry()));
    EXPECT_FALSE(ohnePlatz->geometry().intersects(K<QWidget>("Memo1")->geometry()));
    Feiertage()->ZelleSetzen(1, 20, "");
    EXPECT_TRUE(ohnePlatz->isHidden());

    // Only OK takes them over.
    K<QPushButton>("BitBtnOK")->click();
    EXPECT_EQ(z.Feiertage[9], "01.01.");
    EXPECT_EQ(z.Feiertage[17], "03.04.");

    // In a new year the button names it.
    uhr.jetzt.lokal = KodiereDatumZeit({2027, 1, 2}, {9, 0, 0});
    Oeffnen();
    EXPECT_EQ(K<QPushButton>("BitBtnFeiertage")->text(), "Feiertage 2027 eintragen");
}

}  // namespace

int main(int argc, char** argv) {
    // Has to happen before QApplication is constructed, which picks the platform plugin. A value
    // set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
