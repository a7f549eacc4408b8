// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one queue of message boxes.
#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "ui/Meldungen/Meldungen.h"
#include "core/SystemUhr.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Optionen/TfrmOptionen.h"

namespace {

TEST(Meldungen, EinFensterNachDemAnderenMitDemProgrammtitel) {
    Meldungen m;
    QStringList titel, texte;
    int offen = 0, hoechstens = 0;
    // Each box closes itself once seen; meanwhile another message arrives.
    std::function<void()> schliessen = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(5, schliessen);
            return;
        }
        hoechstens = std::max(hoechstens, ++offen);
        titel << box->windowTitle();
        texte << box->text();
        if (texte.size() == 1) m.Zeigen(QMessageBox::Critical, "zweite");  // while the first is open
        --offen;
        box->accept();
        if (texte.size() < 2) QTimer::singleShot(5, schliessen);
    };
    QTimer::singleShot(0, schliessen);
    m.Zeigen(QMessageBox::Critical, "erste");
    EXPECT_EQ(texte, QStringList{"erste"});  // the second waits for the first to close
    (void)QTest::qWaitFor([&] { return texte.size() >= 2; }, 20000);
    EXPECT_EQ(texte, (QStringList{"erste", "zweite"}));
    EXPECT_EQ(titel, (QStringList{"AOL-Kostrix  V 1.2", "AOL-Kostrix  V 1.2"}));
    EXPECT_EQ(hoechstens, 1);
}

TEST(Meldungen, SchreibfehlerEinmalBisDieDateiWiederGeht) {
    Meldungen m;
    QStringList gezeigt;
    m.AnzeigeSetzen([&](QMessageBox::Icon, const QString& t) { gezeigt << t; });
    m.FehlerMelden("a");
    m.FehlerMelden("a");
    EXPECT_TRUE(gezeigt.isEmpty());  // never inside the step that failed
    QTest::qWait(20);  // turns of the event loop: a box comes after the step that raised it
    EXPECT_EQ(gezeigt, QStringList{"a"});
    m.FehlerMelden("a");
    m.SchreibenGelungen("a");
    m.FehlerMelden("a");
    QTest::qWait(20);  // turns of the event loop: a box comes after the step that raised it
    EXPECT_EQ(gezeigt, (QStringList{"a", "a"}));
}

TEST(Meldungen, OhneBenutzerAufDieFehlerausgabe) {
    Meldungen m;
    QStringList gezeigt;
    m.AnzeigeSetzen([&](QMessageBox::Icon, const QString& t) { gezeigt << t; });
    m.Nachreichen(QMessageBox::Critical, "wartet");
    testing::internal::CaptureStderr();
    m.OhneBenutzer();
    m.Zeigen(QMessageBox::Critical, "Kann nicht nach /x/TARIMET.INI schreiben");
    FehlerboxZeigen(&m, nullptr, "Kann nicht nach /x/TARIMET.LOG schreiben");
    QTest::qWait(20);  // turns of the event loop: a box comes after the step that raised it
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(fehler,
              "AOL-Kostrix: wartet\nAOL-Kostrix: Kann nicht nach /x/TARIMET.INI schreiben\n"
              "AOL-Kostrix: Kann nicht nach /x/TARIMET.LOG schreiben\n");
}

// The refused writes of the options dialog and of the logbook window come with the same title
// as every other box, and through the queue when they are hooked to it.
TEST(Meldungen, OptionenUndLogbuchMitDemselbenTitel) {
    QTemporaryDir dir;
    std::ofstream(dir.filePath("datei").toStdString());
    Messzustand z;
    z.IniPfad = dir.filePath("datei/TARIMET.INI").toStdString();
    z.LogPfad = dir.filePath("datei/TARIMET.LOG").toStdString();
    SystemUhr uhr;
    Dateispeicher speicher(z, uhr);
    // The folder of the files is a file: the system's reason goes on a second line.
    const QString text =
        QString::fromStdString("Kann nicht nach " + z.IniPfad + " schreiben\n" + SystemGrund(ENOTDIR));

    TfrmOptionen optionen(z, speicher, [] {}, [](const QString&) {});
    optionen.show();
    QString titel, gezeigt;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            titel = box->windowTitle();
            gezeigt = box->text();
            box->accept();
        }
    });
    optionen.BitBtnOKClick();
    EXPECT_EQ(titel, "AOL-Kostrix  V 1.2");
    EXPECT_EQ(gezeigt, text);

    Meldungen m;
    QStringList aufgereiht;
    m.AnzeigeSetzen([&](QMessageBox::Icon art, const QString& t) {
        EXPECT_EQ(art, QMessageBox::Critical);
        aufgereiht << t;
    });
    optionen.schreibfehler = [&m](const QString& t) { FehlerboxZeigen(&m, nullptr, t); };
    optionen.BitBtnOKClick();
    EXPECT_EQ(aufgereiht, QStringList{text});
    optionen.reject();

    TfrmLogbuch logbuch(z, speicher, [](const QString&) {});
    logbuch.fragen.warnung = [](QWidget*, const QString&, const QString&) { return true; };
    logbuch.fragen.schreibfehler = [&m](QWidget* eltern, const QString& t) { FehlerboxZeigen(&m, eltern, t); };
    logbuch.BitBtnLoeschenClick();
    ASSERT_EQ(aufgereiht.size(), 2);
    EXPECT_EQ(aufgereiht[1], text);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
