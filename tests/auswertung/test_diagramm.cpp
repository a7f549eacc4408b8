// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window and the cost-limit messages, offscreen. With --ziel=DIR the test run also
// leaves the picture of the chart with a month of entries there (diagramm.png).
#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineSeries>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <csignal>
#include <cstdio>

#include "core/AtomareDatei.h"
#include "ui/Auswertung/Kostenmeldung.h"
#include "ui/Auswertung/Speicherort.h"
#include "ui/Auswertung/TfrmDiagramm.h"
#include "tests/hilfen/DialogListe.h"

namespace {

// Checks the chart window and the cost notice with a made-up month and a session bus started for
// the run. Monat turns generated logbook lines into a Kostenverlauf; the chart tests hand it to
// Zeigen and read the result back from the series, the scene or a saved PNG. The notice tests call
// Melden and run the event loop until the ausgegeben callback tells which way was taken. main sets
// gZiel, gBusProzess and the bus address before the first test, because the shared session bus
// connection is made once, on first use.
QString gZiel;
// Stays 0 when no daemon was started. The test that halts the daemon then skips, as kill with pid
// 0 would stop the test's own process group.
qint64 gBusProzess = 0;  // the daemon of the tests' own session bus

// A month of connections: one or two a day, the base fee in the totals.
Kostenverlauf Monat() {
    Messzustand z;
    z.OnlineAbrechnung = 15;
    z.OnlineGrundkosten = 990;
    // In Pfennig: 60,00 DM. The month adds up to 3123 Pfennig, base fee included, so the limit is
    // not reached.
    z.Kostengrenze = 6000;
    std::vector<std::string> zeilen;
    for (int tag = 0; tag < 20; ++tag) {
        const Datum d = DekodiereDatum(KodiereDatumZeit({2026, 11, 15}) + tag);
        // A finished line has 88 characters plus the terminating zero, so it fits.
        char zeile[128];
        // Amounts in Pfennig, 12 to the unit. Day 0 gives 36 (3 units, "0000,36") and 45 online,
        // "0000,81" together; day 3 gives 72 and 45.
        const int telefon = 36 + 12 * (tag % 7), online = tag % 3 ? 0 : 45;
        std::snprintf(zeile, sizeof zeile, "%02d.%02d.%04d 19:00:00|%02d.%02d.%04d 19:30:00|00:30:00|%06d|%04d,%02d|"
                      "00:30:00|%04d,%02d|%04d,%02d", d.tag, d.monat, d.jahr, d.tag, d.monat, d.jahr, telefon / 12,
                      telefon / 100, telefon % 100, online / 100, online % 100, (telefon + online) / 100,
                      (telefon + online) % 100);
        // Every fourth day has its entry twice, so day 0 sums to 72 Pfennig of telephone costs.
        // The totals must grow with each copy to agree with the lines.
        for (int mal = 0; mal < (tag % 4 == 0 ? 2 : 1); ++mal) {
            zeilen.emplace_back(zeile);
            z.Gesamt.Telefonkosten += telefon;
            z.Gesamt.Onlinekosten += online;
        }
    }
    // The base fee is in no logbook line, so it is added once, and before the grand total is
    // formed from both sums.
    z.Gesamt.Onlinekosten += z.OnlineGrundkosten;
    z.Gesamt.Gesamtkosten = z.Gesamt.Telefonkosten + z.Gesamt.Onlinekosten;
    // A fixed "today", the 20th day of the period, keeps the expected numbers independent of the
    // clock.
    return KostenverlaufBerechnen(zeilen, z, {2026, 12, 4});
}

template <typename T>
std::vector<T*> Reihen(TfrmDiagramm& f) {
    // Picks the chart's series of one type and keeps the chart's order, on which the tests'
    // indexes rely. The pointers still belong to the chart and must not be deleted or used after
    // it.
    std::vector<T*> reihen;
    for (QAbstractSeries* s : f.Ansicht()->chart()->series())
        if (auto* t = qobject_cast<T*>(s)) reihen.push_back(t);
    return reihen;
}

TEST(Diagramm, BalkenUndLinienDesZeitraums) {
    const Kostenverlauf v = Monat();
    TfrmDiagramm f;
    f.Zeigen(v);
    const auto balken = Reihen<QStackedBarSeries>(f);
    ASSERT_EQ(balken.size(), 1u);
    ASSERT_EQ(balken[0]->count(), 2);
    EXPECT_EQ(balken[0]->barSets()[0]->label(), "Telefonkosten");
    EXPECT_EQ(balken[0]->barSets()[1]->label(), "Onlinekosten");
    // The bars cover the whole period, also the ten days after today; only the line of the costs
    // so far ends at index 19.
    ASSERT_EQ(balken[0]->barSets()[0]->count(), 30);  // 15.11. to 14.12.
    EXPECT_DOUBLE_EQ(balken[0]->barSets()[0]->at(0), 0.72);  // two connections of 36 Pfennig
    EXPECT_DOUBLE_EQ(balken[0]->barSets()[1]->at(3), 0.45);

    const auto linien = Reihen<QLineSeries>(f);
    ASSERT_EQ(linien.size(), 3u);
    EXPECT_EQ(linien[0]->name(), "Gesamtkosten bisher");
    EXPECT_EQ(linien[0]->count(), 20);  // up to today, 4.12.
    // The Kostenverlauf counts in Pfennig, the chart in DM, hence the division by 100.
    EXPECT_DOUBLE_EQ(linien[0]->at(19).y(), v.tage[19].summe / 100.0);
    EXPECT_EQ(linien[1]->name(), "Prognose");
    EXPECT_EQ(linien[1]->count(), 30);
    EXPECT_DOUBLE_EQ(linien[1]->at(29).y(), v.prognose.prognose / 100.0);
    EXPECT_EQ(linien[2]->name(), "Kostengrenze");
    EXPECT_DOUBLE_EQ(linien[2]->at(0).y(), 60.0);
}

TEST(Diagramm, OhneKostengrenzeKeineLinie) {
    Kostenverlauf v = Monat();
    // 0 means no limit, so just the lines of the costs so far and of the forecast remain.
    v.kostengrenze = 0;
    TfrmDiagramm f;
    f.Zeigen(v);
    EXPECT_EQ(Reihen<QLineSeries>(f).size(), 2u);
}

TEST(Diagramm, AlsPngSpeichern) {
    QTemporaryDir ordner;
    TfrmDiagramm f;
    f.Zeigen(Monat());
    // The size of the window decides that of the picture; the width check below builds on these
    // 900 pixels.
    f.resize(900, 560);
    f.show();
    const QString pfad = ordner.filePath("verlauf.png");
    // Stands in for the file dialog, which would otherwise wait for a user. The fehler callback
    // below likewise collects messages instead of opening a box.
    f.dateiWaehlen = [&](QWidget*) { return pfad; };
    QStringList fehler;
    f.fehler = [&](QWidget*, const QString& text) { fehler << text; };
    f.BitBtnSpeichernClick();
    EXPECT_TRUE(fehler.isEmpty());
    const QImage bild(pfad, "PNG");
    EXPECT_FALSE(bild.isNull());
    EXPECT_GT(bild.width(), 600);

    f.dateiWaehlen = [&](QWidget*) { return ordner.filePath("fehlt/verlauf.png"); };
    f.BitBtnSpeichernClick();
    EXPECT_EQ(fehler, QStringList{"Kann nicht nach " + ordner.filePath("fehlt/verlauf.png") + " schreiben\n" +
                                  QString::fromStdString(SystemGrund(ENOENT))});
    // Hidden entries are listed too, so a temporary file left behind by the failed save would show
    // up here.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"verlauf.png"});

    if (!gZiel.isEmpty()) {
        QDir().mkpath(gZiel);
        ASSERT_TRUE(f.BildSpeichern(QDir(gZiel).filePath("diagramm.png")));
    }
}

// The scales speak German like the rest of the program: "16,50", never "16.50".
TEST(Diagramm, SkalenMitDezimalkomma) {
    TfrmDiagramm f;
    f.Zeigen(Monat());
    f.resize(900, 560);
    f.show();
    // Lets the pending layout and paint events run before the scene is searched for the labels.
    QApplication::processEvents();
    QStringList zahlen;
    for (QGraphicsItem* teil : f.Ansicht()->scene()->items()) {
        QString text;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(teil)) text = t->toPlainText();
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(teil)) text = t->text();
        // Accepts both separators on purpose: a label "16.50" has to get into the list for the
        // check below to fail on it. Titles and dates don't match, nor does the empty text of
        // other items.
        if (QRegularExpression("^[0-9]+[.,][0-9]{2}$").match(text).hasMatch()) zahlen << text;
    }
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(zahlen.isEmpty());
    EXPECT_TRUE(zahlen.contains("0,00")) << zahlen.join(" ").toStdString();
    for (const QString& zahl : zahlen) EXPECT_FALSE(zahl.contains('.')) << zahl.toStdString();
}

// The dialog of the export and the chart opens in the documents folder, the home folder when
// there is none (never the working directory), and writes the file list's dates day first.
TEST(Speicherort, StartordnerUndDatumWieImProgramm) {
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString erwartet = QDir(dokumente).exists() ? dokumente : QDir::homePath();
    {
        QFileDialog dialog;
        SpeicherortEinrichten(dialog, "Logbuch exportieren", "juni.csv", "CSV-Dateien (*.csv)", "csv");
        EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(erwartet).absolutePath());
        EXPECT_EQ(dialog.windowTitle(), "Logbuch exportieren");
    }

    QTemporaryDir ordner;
    ASSERT_TRUE(AlteDateiAnlegen(ordner.path(), "alt.csv"));

    QFileDialog dialog;
    SpeicherortEinrichten(dialog, "Logbuch exportieren", "juni.csv", "CSV-Dateien (*.csv)", "csv", Trenner{".", ":"});
    dialog.setDirectory(ordner.path());
    dialog.setViewMode(QFileDialog::Detail);
    // This tree view exists only in Qt's own dialog, not in a native one, and the cell is read
    // from it.
    ASSERT_NE(dialog.findChild<QTreeView*>("treeView"), nullptr);
    dialog.show();
    // Column 3 of the file list is the date of change. The separators handed over above shape it.
    EXPECT_EQ(DialogListenZelle(dialog, "alt.csv", 3), "24.03.1996 20:05:09");
}

// Without a queue of its own, a refused save shows the standard error box with the program's
// title, as every other box of the program.
TEST(Diagramm, VerweigertesSpeichernInDerStandardFehlerbox) {
    QTemporaryDir ordner;
    TfrmDiagramm f;
    f.Zeigen(Monat());
    f.show();
    f.dateiWaehlen = [&](QWidget*) { return ordner.filePath("fehlt/verlauf.png"); };
    QString titel, text;
    QMessageBox::Icon art = QMessageBox::NoIcon;
    // Must be queued before the click: the box blocks in its own event loop, where this timer
    // fires, notes what the box shows and closes it. If no box comes up, the noted values stay
    // empty and the checks fail.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            titel = box->windowTitle();
            text = box->text();
            art = box->icon();
            box->accept();
        }
    });
    f.BitBtnSpeichernClick();
    EXPECT_EQ(titel, "AOL-Kostrix  V 1.2");
    EXPECT_EQ(art, QMessageBox::Critical);
    EXPECT_EQ(text, "Kann nicht nach " + ordner.filePath("fehlt/verlauf.png") + " schreiben\n" +
                        QString::fromStdString(SystemGrund(ENOENT)));
}

// A notification service of the test's own, on the test's own session bus.
class Benachrichtigungen : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList erhalten;
public slots:
    // Qt matches an incoming call to the slot by its parameter types, so these must stay as they
    // are even where a value is unused.
    uint Notify(const QString& app, uint, const QString&, const QString& titel, const QString& text, const QStringList&,
                const QVariantMap&, int) {
        erhalten << app + "|" + titel + "|" + text;
        return 1;
    }
};

TEST(Kostenmeldung, TexteDerMeldung) {
    EXPECT_EQ(Kostenmeldung::Titel(80), "AOL-Kostrix: 80 % der Kostengrenze erreicht");
    EXPECT_EQ(Kostenmeldung::Titel(100), "AOL-Kostrix: Kostengrenze erreicht");
    EXPECT_EQ(Kostenmeldung::Text(2400, 3000), "Die Gesamtkosten dieses Abrechnungszeitraums betragen 0024,00 DM, "
                                               "die Kostengrenze je Monat ist 0030,00 DM.");
}

TEST(Kostenmeldung, OhneDienstEinFensterDasNichtWartet) {
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "kein Sitzungsbus";
    // A registered service would take the notice and no window would appear, so the tests that
    // register one have to unregister it.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.Notifications"));
    QWidget eltern;
    int piep = 0;
    Kostenmeldung m(&eltern, [&] { ++piep; });
    std::vector<bool> wege;
    m.ausgegeben = [&](bool benachrichtigt) { wege.push_back(benachrichtigt); };
    m.Melden(80, 2400, 3000);
    EXPECT_EQ(piep, 1);
    // The choice between notification and window falls only when the answer comes in through the
    // event loop, so the test has to keep it running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wege.empty(); }, 5000));  // the bus's answer
    EXPECT_EQ(wege, std::vector<bool>{false});
    auto* box = eltern.findChild<QMessageBox*>("Kostenmeldung");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), Kostenmeldung::Text(2400, 3000));
    box->close();
}

TEST(Kostenmeldung, MitDienstAlsBenachrichtigung) {
    // A named connection of its own plays the service and can be closed at the end without
    // touching the shared session bus connection.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dienst");
    if (!bus.isConnected()) GTEST_SKIP() << "kein Sitzungsbus";
    Benachrichtigungen dienst;
    // The object comes before the name: once the name is visible on the bus, calls can arrive and
    // must find it.
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/Notifications", &dienst, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    QWidget eltern;
    int piep = 0;
    Kostenmeldung m(&eltern, [&] { ++piep; });
    std::vector<bool> wege;
    m.ausgegeben = [&](bool benachrichtigt) { wege.push_back(benachrichtigt); };
    m.Melden(100, 3000, 3000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wege.empty(); }, 20000));
    EXPECT_EQ(wege, std::vector<bool>{true});
    EXPECT_EQ(piep, 1);
    EXPECT_EQ(dienst.erhalten, QStringList{"AOL-Kostrix|AOL-Kostrix: Kostengrenze erreicht|" +
                                           Kostenmeldung::Text(3000, 3000)});
    // A delivered notification must not open the window as well.
    EXPECT_EQ(eltern.findChild<QMessageBox*>("Kostenmeldung"), nullptr);
    bus.unregisterService("org.freedesktop.Notifications");
    QDBusConnection::disconnectFromBus("dienst");
}

// A bus that does not answer (here: its daemon stopped) holds neither the call nor the ticks;
// the notification goes out once the bus answers again.
TEST(Kostenmeldung, WartetNichtAufDenBus) {
    if (gBusProzess <= 0) GTEST_SKIP() << "kein eigener Sitzungsbus";
    // Connecting needs the daemon's answer, so both connections are made before it is stopped.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "spaeter");
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    Benachrichtigungen dienst;
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/Notifications", &dienst, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    QWidget eltern;
    int piep = 0;
    Kostenmeldung m(&eltern, [&] { ++piep; });
    std::vector<bool> wege;
    m.ausgegeben = [&](bool benachrichtigt) { wege.push_back(benachrichtigt); };
    QTimer takt;
    int takte = 0;
    QObject::connect(&takt, &QTimer::timeout, [&] { ++takte; });
    takt.start(50);

    // A stopped daemon keeps its sockets open, so the call gets neither an answer nor an error.
    ASSERT_EQ(::kill(static_cast<pid_t>(gBusProzess), SIGSTOP), 0);
    m.Melden(100, 3000, 3000);
    const bool schonAusgegeben = !wege.empty();
    QTest::qWait(500);
    // The results are copied now and checked only after SIGCONT, so a failed check cannot leave
    // the daemon stopped for the tests that follow.
    const int takteOhneBus = takte;
    const std::vector<bool> wegeOhneBus = wege;
    ASSERT_EQ(::kill(static_cast<pid_t>(gBusProzess), SIGCONT), 0);

    EXPECT_FALSE(schonAusgegeben);
    EXPECT_EQ(piep, 1);
    EXPECT_TRUE(wegeOhneBus.empty());
    // About ten ticks of 50 ms fit into the 500 ms; asking for three leaves room on a slow
    // machine.
    EXPECT_GE(takteOhneBus, 3);  // the ticks went on meanwhile
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wege.empty(); }, 5000));
    EXPECT_EQ(wege, std::vector<bool>{true});
    EXPECT_EQ(dienst.erhalten, QStringList{"AOL-Kostrix|AOL-Kostrix: Kostengrenze erreicht|" +
                                           Kostenmeldung::Text(3000, 3000)});
    bus.unregisterService("org.freedesktop.Notifications");
    QDBusConnection::disconnectFromBus("spaeter");
}

}  // namespace

// The tests get a session bus of their own (dbus-daemon), so no notification reaches the
// desktop of whoever runs them.
int main(int argc, char** argv) {
    // "--ziel=" has 7 characters, so "--ziel=bilder" leaves "bilder".
    for (int i = 1; i < argc; ++i)
        if (QString(argv[i]).startsWith("--ziel=")) gZiel = QString(argv[i]).mid(7);
    // Has to happen before the QApplication is built, which reads it. A platform set by the caller
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QProcess bus;
    bool eigenerBus = false;
    if (!::testing::GTEST_FLAG(list_tests)) {
        // With --nofork the child process is the daemon itself, so its process id is the one to
        // stop and continue. It prints its address on standard output, where readLine fetches it.
        bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (bus.waitForStarted(3000) && bus.waitForReadyRead(3000)) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
            eigenerBus = true;
            gBusProzess = bus.processId();
        }
    }
    // Drops an inherited address, so the caller's bus is not used in place of the one that failed
    // to start.
    if (!eigenerBus) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    int ergebnis;
    {
        // The inner block destroys the application before the daemon is ended below.
        QApplication app(argc, argv);
        ergebnis = RUN_ALL_TESTS();
    }
    if (eigenerBus) {
        bus.terminate();
        bus.waitForFinished(3000);
    }
    return ergebnis;
}

#include "test_diagramm.moc"
