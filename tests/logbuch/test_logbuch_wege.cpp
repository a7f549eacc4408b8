// SPDX-License-Identifier: GPL-3.0-or-later
// Every way out of the private logbooks window, opened from the real main window as the user
// opens it: the note typed is in TARIMET.LOG afterwards and the main window's LabelLogbuch
// names the logbook that is active.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include "app/Beendigung.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Meldungen/Meldungen.h"
#include "core/Sitzung.h"
#include "ui/Anzeige/TfrmAnzeige.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/logbuch/Umgebung.h"

namespace {

enum class Weg { Escape, Schliessfeld, Programmende };

std::string WegName(Weg w) {
    switch (w) {
        case Weg::Escape: return "Escape";
        case Weg::Schliessfeld: return "Schliessfeld";
        case Weg::Programmende: return "Programmende";
    }
    return "?";
}

QLabel* HauptLabelLogbuch(QWidget& hauptfenster) {
    for (QLabel* l : hauptfenster.findChildren<QLabel*>("LabelLogbuch"))
        if (l->window() == &hauptfenster) return l;
    return nullptr;
}

// The message queue and the signal handlers stay for the whole run, like the program's.
Meldungen& ProgrammMeldungen() {
    static Meldungen m;
    return m;
}
Beendigung& ProgrammBeendigung() {
    static Beendigung b(ProgrammMeldungen());
    return b;
}

class WegeTest : public ::testing::TestWithParam<Weg> {};

}  // namespace

TEST_P(WegeTest, NotizUndLabelLogbuchNachJedemWeg) {
    // Files with two private logbooks, "Reisen" active, one entry in "Arbeit".
    Umgebung u;
    u.Katalog({"Arbeit", "Reisen", "", "", ""}, 2);
    u.PrivatEintrag(1, Zaehler(125, 2, 24, 360, 0));
    u.z.TarifWerktags.fill(90);
    u.speicher->TarifeSpeichern();
    u.speicher->ProgrammSpeichern();

    // The program as main() builds it, on these files.
    Messzustand z;
    z.trenner = u.z.trenner;
    Sitzung sitzung(z, u.uhr, u.traeger, u.frei, u.signal);
    QStringList meldungen;
    AnzeigeTeile teile{z, sitzung, nullptr, u.ordner.path().toStdString() + "/",
                       [] { return QRect(0, 0, 1024, 768); },
                       [&](QMessageBox::Icon, const QString& text) { meldungen << text; }, &ProgrammMeldungen()};
    TfrmAnzeige anzeige(teile);
    if (auto* timer = anzeige.findChild<QTimer*>("SekundenTimer")) timer->stop();
    TfrmPrivat privat(z, sitzung.speicher(), sitzung.messwerk(), [&] { anzeige.LabelLogbuchAktualisieren(); }, {},
                      &anzeige);
    privat.fragen.schreibfehler = [&](QWidget*, const QString& text) { meldungen << text; };
    anzeige.DialogeSetzen(nullptr, nullptr, nullptr, &privat);
    anzeige.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&anzeige));
    QLabel* label = HauptLabelLogbuch(anzeige);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text(), "Reisen");
    if (GetParam() == Weg::Programmende) ProgrammBeendigung().HauptfensterSetzen(anzeige);

    bool gelaufen = false;
    QTimer::singleShot(0, [&] {
        gelaufen = true;
        ASSERT_TRUE(privat.isVisible());
        // The user chooses "Arbeit" and types a note into its first entry, then Return.
        privat.findChild<QListWidget*>("ListBox1")->setCurrentRow(0);
        QApplication::processEvents();
        ASSERT_EQ(z.PrivatIndex, 1);
        auto* tabelle = privat.findChild<LogbuchTabelle*>("TabelleLogbuch");
        QWidget* editor = tabelle->indexWidget(tabelle->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "Kundentermin");
        switch (GetParam()) {
            case Weg::Escape:
                QTest::keyClick(editor, Qt::Key_Escape);
                break;
            case Weg::Schliessfeld:
                privat.close();
                break;
            case Weg::Programmende:
                ::raise(SIGTERM);
                break;
        }
    });
    QTimer::singleShot(5000, &privat, [&] { privat.hide(); });  // a way that failed ends the test
    anzeige.findChild<QAction*>("WahlLogbuchPrivat")->trigger();

    EXPECT_TRUE(gelaufen);
    EXPECT_FALSE(privat.isVisible());
    Dateispeicher pruefer(u.z, u.uhr);
    EXPECT_EQ(PrivateZeileLesen(pruefer.PrivatEintragLesen(1, 1)).Bemerkung, "Kundentermin");
    EXPECT_EQ(label->text(), "Arbeit");
    if (GetParam() == Weg::Programmende) {
        QApplication::processEvents();
        EXPECT_FALSE(anzeige.isVisible());  // the program went on to its end
    }
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Logbuch, WegeTest, ::testing::Values(Weg::Escape, Weg::Schliessfeld, Weg::Programmende),
                         [](const ::testing::TestParamInfo<Weg>& i) { return WegName(i.param); });

// The general logbook window leaves the same way with Escape and with the close box.
TEST(MonatsWegeTest, EscapeUndSchliessfeldWieZurueck) {
    Umgebung u;
    for (bool escape : {true, false}) {
        TfrmLogbuch f(u.z, *u.speicher, {});
        bool gelaufen = false;
        QTimer::singleShot(0, [&] {
            gelaufen = true;
            if (escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        QTimer::singleShot(5000, &f, [&] { f.hide(); });
        EXPECT_EQ(f.exec(), QDialog::Accepted) << escape;
        EXPECT_TRUE(gelaufen);
    }
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
