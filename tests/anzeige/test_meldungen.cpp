// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one queue of message boxes, and the hints that go without a box.
#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "ui/Anzeige/Starthinweise.h"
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

// A notification service that keeps what it is given.
class Benachrichtigungen : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList erhalten;
public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& titel, const QString& text, const QStringList&,
                const QVariantMap&, int) {
        erhalten << app + "|" + titel + "|" + text;
        return 1;
    }
};

bool EinFensterOffen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMessageBox*>(w)) return true;
    return QApplication::activeModalWidget() != nullptr;
}

TEST(Starthinweis, OhneDienstEineZeileAufDieFehlerausgabe) {
    if (QDBusConnection::sessionBus().isConnected()) {
        ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.Notifications"));
    }
    QWidget eltern;
    testing::internal::CaptureStderr();
    HinweisGeben(&eltern, "Es sind noch keine Einheitenlängen eingetragen.\n\nEinen Standardtarif laden Sie unter x.");
    QTest::qWait(20);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "AOL-Kostrix: Es sind noch keine Einheitenlängen eingetragen. Einen Standardtarif laden Sie unter x.\n");
    EXPECT_FALSE(EinFensterOffen());
}

TEST(Starthinweis, MitDienstAuchAlsBenachrichtigung) {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dienst");
    if (!bus.isConnected()) GTEST_SKIP() << "kein Sitzungsbus";
    Benachrichtigungen dienst;
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/Notifications", &dienst, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    QWidget eltern;
    testing::internal::CaptureStderr();
    HinweisGeben(&eltern, QString::fromStdString("Die serielle Schnittstelle /dev/ttyS0 ist die Konsole des Systems."));
    EXPECT_TRUE(dienst.erhalten.isEmpty());  // never inside the step that gave it
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dienst.erhalten.isEmpty(); }, 5000));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "AOL-Kostrix: Die serielle Schnittstelle /dev/ttyS0 ist die Konsole des Systems.\n");
    EXPECT_EQ(dienst.erhalten,
              QStringList{"AOL-Kostrix|AOL-Kostrix|Die serielle Schnittstelle /dev/ttyS0 ist die Konsole des Systems."});
    EXPECT_FALSE(EinFensterOffen());
    bus.unregisterService("org.freedesktop.Notifications");
    QDBusConnection::disconnectFromBus("dienst");
}

}  // namespace

// The tests get a session bus of their own (dbus-daemon), so that no notification reaches the
// desktop of whoever runs them.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QProcess bus;
    bool eigenerBus = false;
    if (!::testing::GTEST_FLAG(list_tests)) {
        bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (bus.waitForStarted(3000) && bus.waitForReadyRead(3000)) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
            eigenerBus = true;
        }
    }
    if (!eigenerBus) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    int ergebnis;
    {
        QApplication app(argc, argv);
        ergebnis = RUN_ALL_TESTS();
    }
    if (eigenerBus) {
        bus.terminate();
        bus.waitForFinished(3000);
    }
    return ergebnis;
}

#include "test_meldungen.moc"
