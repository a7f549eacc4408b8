// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against a temporary directory's files, a clock the test moves, and probes the
// test sets. The window's own timer is stopped after start; the tests drive the engine by hand.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "core/Einzelinstanz.h"
#include "core/Formate.h"
#include "core/Profil.h"
#include "hooks/Konsolenwaechter.h"
#include "tests/hooks/FensterAttrappe.h"
#include "ui/Anzeige/Hilfefenster.h"
#include "ui/Anzeige/KlickLabel.h"
#include "components/QVX_LED.h"
#include "components/Qvxpanel.h"
#include "ui/Anzeige/TfrmAbout.h"
#include "ui/Anzeige/TfrmAnzeige.h"

namespace {

class TestUhr : public Uhr {
public:
    // Tuesday 10 December 1996, before the billing day 15: no reminder.
    Zeitpunkt jetzt{KodiereDatumZeit({1996, 12, 10}, {13, 45, 10}), 1'000'000};
    Zeitpunkt Jetzt() override { return jetzt; }
    void Weiter(int ms) {
        jetzt.lokal += ms / 86400000.0;
        jetzt.monotonMs += ms;
    }
};

struct TestTraeger : Traegersonde {
    uint8_t status = 0;
    int abfragen = 0;
    uint8_t ModemStatusLesen() override {
        ++abfragen;
        return status;
    }
};
struct TestFrei : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
};
struct TestSignal : Signalgeber {
    int piepe = 0;
    void Piep() override { ++piepe; }
};

QColor Farbe(const QWidget* w) { return w->palette().color(QPalette::WindowText); }
const QColor kAqua(0, 255, 255), kGrau(128, 128, 128), kFuchsia(255, 0, 255), kLime(0, 255, 0);

// A main window on the files of a temporary directory.
class Anzeige : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Messzustand z;
    TestUhr uhr;
    TestTraeger traeger;
    TestFrei frei;
    TestSignal signal;
    std::unique_ptr<Sitzung> sitzung;
    std::unique_ptr<TfrmAnzeige> f;
    QList<QPair<QMessageBox::Icon, QString>> meldungen;
    QRect bildschirm{0, 0, 640, 480};
    // The program lets the engine's saves run beside the timer; most tests wait for each.
    Hintergrundspeicher::Gangart gangart = Hintergrundspeicher::Gangart::Abwartend;

    static constexpr const char* kTarif =
        "[TARIF_WERKTAGS]\n00=90\n01=90\n02=90\n03=90\n04=90\n05=90\n06=90\n07=90\n08=90\n09=90\n10=90\n11=90\n"
        "12=90\n13=90\n14=90\n15=90\n16=90\n17=90\n18=90\n19=90\n20=90\n21=90\n22=90\n23=90\n";

    std::string Pfad() const { return dir.path().toStdString() + "/"; }

    void Datei(const char* name, const QString& inhalt) {
        QFile d(dir.filePath(name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(inhalt.toUtf8());
    }

    void Starten(const QString& programm = "[PROGRAMM]\nPositionX=0\nPositionY=0\n", bool tarif = true) {
        Datei("TARIMET.INI", programm + "\n" + (tarif ? kTarif : ""));
        z.trenner = Trenner{".", ":"};
        sitzung = std::make_unique<Sitzung>(z, uhr, traeger, frei, signal, gangart);
        AnzeigeTeile teile{z, *sitzung, nullptr, Pfad(), [this] { return bildschirm; },
                           [this](QMessageBox::Icon art, const QString& text) { meldungen.append({art, text}); }};
        f = std::make_unique<TfrmAnzeige>(teile);
        K<QTimer>("SekundenTimer")->stop();
    }

    // Runs the message loop until `n` messages have come (the writer thread's come late on a
    // loaded machine; at most 20 seconds).
    void BisMeldungen(int n) { (void)QTest::qWaitFor([&] { return meldungen.size() >= n; }, 20000); }

    void Zeigen() {
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        QCoreApplication::processEvents();
    }

    template <class T = QWidget>
    T* K(const char* name) const {
        T* w = f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // One second of metering in 195 ms ticks.
    void Sekunde() {
        for (int i = 0; i < 5; ++i) {
            uhr.Weiter(200);
            f->SekundenTimerTimer();
        }
    }

    QStringList AquaModusLabels() const {
        QStringList aqua;
        for (const char* n : {"LabelDauer", "LabelEinheiten", "LabelTelefonkosten", "LabelOnlinezeit",
                              "LabelOnlinekosten", "LabelGesamtkosten", "Labelhhmmss", "LabelDM"})
            if (Farbe(K(n)) == kAqua) aqua << n;
        return aqua;
    }

    QList<TQVX_LEDDigit*> Ziffernfelder() const {
        QList<TQVX_LEDDigit*> d;
        for (int i = 1; i <= 6; ++i) d << K<TQVX_LEDDigit>(QString("AnzAktDigit%1").arg(i).toUtf8());
        return d;
    }
    QList<TQVX_LEDSeparator*> Trennfelder() const {
        return {K<TQVX_LEDSeparator>("AnzAktSeparator1"), K<TQVX_LEDSeparator>("AnzAktSeparator2")};
    }

    QList<int> Ziffern() const {
        QList<int> z;
        for (auto* d : Ziffernfelder()) z << d->Value();
        return z;
    }
};

TEST_F(Anzeige, FensterUndSteuerelementeWieEntworfen) {
    Starten();
    EXPECT_EQ(f->objectName(), "frmAnzeige");
    EXPECT_EQ(f->windowTitle(), "AOL-Kostrix   V 1.2");
    EXPECT_EQ(f->size(), QSize(295, 132));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(Qt::black));
    const Qt::WindowFlags flags = f->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    struct Steuer {
        const char* name;
        QRect ort;
        const char* text;  // nullptr: no text to check
        QColor farbe;
    };
    const Steuer steuer[] = {
        {"LabelOnline", {7, 4, 35, 14}, "Online", kGrau},
        {"LabelFrei", {48, 4, 21, 14}, "Frei", kGrau},
        {"LabelSondertarif", {82, 4, 14, 14}, "ST", kGrau},
        {"LabelMo", {129, 4, 20, 14}, "Mo", kGrau},
        {"LabelDi", {150, 4, 14, 14}, "Di", QColor(255, 255, 0)},  // today, working-day tariff
        {"LabelMi", {165, 4, 17, 14}, "Mi", kGrau},
        {"LabelDo", {183, 4, 17, 14}, "Do", kGrau},
        {"LabelFr", {201, 4, 14, 14}, "Fr", kGrau},
        {"LabelSa", {216, 4, 17, 14}, "Sa", kGrau},
        {"LabelSo", {234, 4, 18, 14}, "So", kGrau},
        {"LabelPort", {260, 4, 32, 14}, "COM1", kAqua},
        {"LabelDauer", {7, 24, 79, 14}, "Verbind.Dauer", kAqua},
        {"LabelEinheiten", {7, 35, 74, 14}, "Tel. Einheiten", kGrau},
        {"LabelTelefonkosten", {7, 46, 81, 14}, "Telefonkosten", kGrau},
        {"LabelOnlinezeit", {7, 58, 77, 14}, "ber.Onlinezeit", kGrau},
        {"LabelOnlinekosten", {7, 69, 74, 14}, "Onlinekosten", kGrau},
        {"LabelGesamtkosten", {7, 80, 82, 14}, "Gesamtkosten", kGrau},
        {"AnzeigeAktuell", {95, 21, 136, 40}, "00:00:00", kAqua},
        {"Labelhhmmss", {236, 24, 56, 14}, "hh:mm:ss", kAqua},
        {"LabelDM", {236, 38, 17, 14}, "DM", kGrau},
        {"AnzeigeGesamt", {150, 66, 80, 24}, "00:00:00", kAqua},
        {"LabelRestzeit", {236, 64, 45, 14}, "Restzeit", kAqua},
        {"LabelGesamt", {236, 76, 43, 14}, "Gesamt", kGrau},
        {"LabelLog", {7, 97, 51, 14}, "Logbuch:", kAqua},
        {"LabelLogbuch", {66, 97, 224, 14}, "[kein]", kAqua},
    };
    for (const Steuer& s : steuer) {
        SCOPED_TRACE(s.name);
        auto* l = K<QLabel>(s.name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->geometry(), s.ort);
        EXPECT_EQ(l->text(), QString::fromUtf8(s.text));
        EXPECT_EQ(Farbe(l), s.farbe);
        EXPECT_TRUE(l->font().bold());
        EXPECT_EQ(l->font().family(), "Arial");
        // every caption fits into its designed box
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), s.ort.width());
    }
    EXPECT_EQ(K<QLabel>("LabelOnline")->font().pixelSize(), 11);
    EXPECT_EQ(K<QLabel>("AnzeigeAktuell")->font().pixelSize(), 34);
    EXPECT_EQ(K<QLabel>("AnzeigeGesamt")->font().pixelSize(), 20);

    for (const char* name : {"ImageSignalNein", "ImageSignalJa"}) {
        auto* bild = K<QLabel>(name);
        EXPECT_EQ(bild->geometry(), QRect(102, 6, 10, 10));
        EXPECT_EQ(bild->pixmap().size(), QSize(10, 10)) << name;
    }
    EXPECT_TRUE(K("ImageSignalNein")->isVisibleTo(f.get()));
    EXPECT_FALSE(K("ImageSignalJa")->isVisibleTo(f.get()));

    const int ziffernLinks[6] = {93, 114, 143, 164, 193, 214};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(K(QString("AnzAktDigit%1").arg(i + 1).toUtf8())->geometry(), QRect(ziffernLinks[i], 27, 18, 38));
    EXPECT_EQ(K<TQVX_LEDSeparator>("AnzAktSeparator1")->geometry(), QRect(135, 27, 5, 38));
    EXPECT_EQ(K<TQVX_LEDSeparator>("AnzAktSeparator2")->geometry(), QRect(185, 27, 5, 38));
    EXPECT_EQ(K<TQVX_LEDSeparator>("AnzAktSeparator1")->Separator(), TQVX_LEDSeparator::stDblPoint);

    const char* knoepfe[6] = {"SpeedButtonAnzeige", "SpeedButtonRestzeit", "SpeedButtonOptionen",
                              "SpeedButtonDatum", "SpeedButtonUhrzeit", "SpeedButtonSymbol"};
    const char* texte[6] = {"Anzeige", "Restzeit", "Optionen", "Datum", "Uhrzeit", "Symbol"};
    for (int i = 0; i < 6; ++i) {
        auto* b = K<QPushButton>(knoepfe[i]);
        EXPECT_EQ(b->geometry(), QRect(49 * i, 113, 50, 20)) << knoepfe[i];
        EXPECT_EQ(b->text(), texte[i]);
    }
    EXPECT_TRUE(K<QPushButton>("SpeedButtonRestzeit")->isCheckable());
    EXPECT_TRUE(K<QPushButton>("SpeedButtonRestzeit")->isChecked());

    // The timer drives the engine from the end of the start on, at 195 ms on a precise timer.
    EXPECT_EQ(K<QTimer>("SekundenTimer")->interval(), 195);
    EXPECT_EQ(K<QTimer>("SekundenTimer")->timerType(), Qt::PreciseTimer);
}

TEST_F(Anzeige, StartOhneEintraegeWieImEntwurf) {
    Starten();
    K<QTimer>("SekundenTimer")->start();
    EXPECT_EQ(z.AnzeigeModus, 1);
    EXPECT_FALSE(z.IstOnline);
    // LED digits by default; the design texts stay until the first refresh.
    EXPECT_FALSE(K<QLabel>("AnzeigeAktuell")->isVisibleTo(f.get()));
    for (auto* d : Ziffernfelder()) EXPECT_TRUE(d->isVisibleTo(f.get()));
    for (auto* s : Trennfelder()) EXPECT_TRUE(s->isVisibleTo(f.get()));
    EXPECT_EQ(K<QLabel>("AnzeigeGesamt")->text(), "00:00:00");
    // 10.12.1996 was a Tuesday with the working-day tariff.
    EXPECT_EQ(Farbe(K("LabelDi")), QColor(255, 255, 0));
    EXPECT_EQ(Farbe(K("LabelMo")), kGrau);
    EXPECT_EQ(z.EinheitDauer, 90);
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Anzeige, TextanzeigeUndUmschaltenNachOptionen) {
    Starten("[PROGRAMM]\nDigitalanzeige=0\nModemPort=1\n");
    EXPECT_TRUE(K<QLabel>("AnzeigeAktuell")->isVisibleTo(f.get()));
    for (auto* d : Ziffernfelder()) EXPECT_FALSE(d->isVisibleTo(f.get()));
    EXPECT_EQ(K<QLabel>("LabelPort")->text(), "COM2");

    z.Digitalanzeige = true;
    z.ModemPort = 7;  // not a port: the label keeps what it shows
    f->HauptfensterAnpassen();
    EXPECT_FALSE(K<QLabel>("AnzeigeAktuell")->isVisibleTo(f.get()));
    for (auto* d : Ziffernfelder()) EXPECT_TRUE(d->isVisibleTo(f.get()));
    for (auto* s : Trennfelder()) EXPECT_TRUE(s->isVisibleTo(f.get()));
    EXPECT_EQ(K<QLabel>("LabelPort")->text(), "COM2");

    z.ModemPort = 3;
    f->HauptfensterAnpassen();
    EXPECT_EQ(K<QLabel>("LabelPort")->text(), "COM4");
}

TEST_F(Anzeige, ModusWechselUndLabelFarben) {
    Starten();
    Zeigen();
    const QStringList erwartet[] = {
        {"LabelEinheiten"},
        {"LabelTelefonkosten", "LabelDM"},
        {"LabelOnlinezeit", "Labelhhmmss"},
        {"LabelOnlinekosten", "LabelDM"},
        {"LabelGesamtkosten", "LabelDM"},
        {"LabelDauer", "Labelhhmmss"},  // from mode 6 back to 1
    };
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(K<QPushButton>("SpeedButtonAnzeige"), Qt::LeftButton);
        EXPECT_EQ(z.AnzeigeModus, i == 5 ? 1 : i + 2);
        EXPECT_EQ(AquaModusLabels(), erwartet[i]) << i;
    }
    // A click on a mode label selects its mode.
    QTest::mouseClick(K<KlickLabel>("LabelOnlinekosten"), Qt::LeftButton);
    EXPECT_EQ(z.AnzeigeModus, 5);
    EXPECT_EQ(AquaModusLabels(), (QStringList{"LabelOnlinekosten", "LabelDM"}));
    QTest::mouseClick(K<KlickLabel>("LabelDauer"), Qt::LeftButton);
    EXPECT_EQ(z.AnzeigeModus, 1);
}

TEST_F(Anzeige, LEDTextDreiFormen) {
    Starten();
    Zeigen();
    auto* s1 = Trennfelder()[0];
    auto* s2 = Trennfelder()[1];

    z.Aktuell.Telefonkosten = 48;
    f->ModusWaehlen(3);
    EXPECT_EQ(Ziffern(), (QList<int>{0, 0, 0, 0, 4, 8}));
    EXPECT_EQ(s1->Separator(), TQVX_LEDSeparator::stClean);
    EXPECT_EQ(s2->Separator(), TQVX_LEDSeparator::stComma);

    z.Aktuell.Zeit = 3725;
    f->ModusWaehlen(1);
    EXPECT_EQ(Ziffern(), (QList<int>{0, 1, 0, 2, 0, 5}));
    EXPECT_EQ(s1->Separator(), TQVX_LEDSeparator::stDblPoint);
    EXPECT_EQ(s2->Separator(), TQVX_LEDSeparator::stDblPoint);

    z.Aktuell.Einheiten = 42;
    f->ModusWaehlen(2);
    EXPECT_EQ(Ziffern(), (QList<int>{0, 0, 0, 0, 4, 2}));
    EXPECT_EQ(s1->Separator(), TQVX_LEDSeparator::stClean);
    EXPECT_EQ(s2->Separator(), TQVX_LEDSeparator::stClean);

    // The same values as text.
    z.Digitalanzeige = false;
    f->HauptfensterAnpassen();
    f->ModusWaehlen(1);
    EXPECT_EQ(K<QLabel>("AnzeigeAktuell")->text(), "01:02:05");
    f->ModusWaehlen(2);
    EXPECT_EQ(K<QLabel>("AnzeigeAktuell")->text(), "000042");
    f->ModusWaehlen(3);
    EXPECT_EQ(K<QLabel>("AnzeigeAktuell")->text(), "0000,48");
}

TEST_F(Anzeige, RestzeitUndGesamt) {
    Starten();
    Zeigen();
    z.Aktuell.EinheitRest = 77;
    z.Gesamt.Onlinekosten = 1234;
    z.Gesamt.Zeit = 3725;

    f->ModusWaehlen(5);
    EXPECT_EQ(K<QLabel>("AnzeigeGesamt")->text(), "00:01:17");  // "Restzeit" is selected at start

    QTest::mouseClick(K<KlickLabel>("LabelGesamt"), Qt::LeftButton);
    EXPECT_FALSE(K<QPushButton>("SpeedButtonRestzeit")->isChecked());
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelGesamt")), kAqua);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelRestzeit")), kGrau);
    EXPECT_EQ(K<QLabel>("AnzeigeGesamt")->text(), "0012,34");
    f->ModusWaehlen(1);
    EXPECT_EQ(K<QLabel>("AnzeigeGesamt")->text(), "01:02:05");

    QTest::mouseClick(K<QPushButton>("SpeedButtonRestzeit"), Qt::LeftButton);
    EXPECT_TRUE(K<QPushButton>("SpeedButtonRestzeit")->isChecked());
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelRestzeit")), kAqua);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelGesamt")), kGrau);
    EXPECT_EQ(K<QLabel>("AnzeigeGesamt")->text(), "00:01:17");

    QTest::mouseClick(K<QPushButton>("SpeedButtonRestzeit"), Qt::LeftButton);
    QTest::mouseClick(K<KlickLabel>("LabelRestzeit"), Qt::LeftButton);
    EXPECT_TRUE(K<QPushButton>("SpeedButtonRestzeit")->isChecked());
    EXPECT_EQ(K<QLabel>("AnzeigeGesamt")->text(), "00:01:17");
}

TEST_F(Anzeige, UhrzeitNurSolangeGedrueckt) {
    Starten();
    Zeigen();
    f->ModusWaehlen(4);
    QTest::mousePress(K<QPushButton>("SpeedButtonUhrzeit"), Qt::LeftButton);
    EXPECT_EQ(z.AnzeigeModus, 99);
    EXPECT_TRUE(AquaModusLabels().isEmpty());
    EXPECT_EQ(Ziffern(), (QList<int>{1, 3, 4, 5, 1, 0}));

    // The engine refreshes the clock on every tick while the button is held, also offline.
    Sekunde();
    EXPECT_EQ(Ziffern(), (QList<int>{1, 3, 4, 5, 1, 1}));

    QTest::mouseRelease(K<QPushButton>("SpeedButtonUhrzeit"), Qt::LeftButton);
    EXPECT_EQ(z.AnzeigeModus, 4);
    EXPECT_EQ(AquaModusLabels(), (QStringList{"LabelOnlinezeit", "Labelhhmmss"}));

    QTest::mousePress(K<QPushButton>("SpeedButtonDatum"), Qt::LeftButton);
    EXPECT_EQ(z.AnzeigeModus, 88);
    EXPECT_EQ(Ziffern(), (QList<int>{1, 0, 1, 2, 9, 6}));
    EXPECT_EQ(Trennfelder()[0]->Separator(), TQVX_LEDSeparator::stPoint);
    QTest::mouseRelease(K<QPushButton>("SpeedButtonDatum"), Qt::LeftButton);
    EXPECT_EQ(z.AnzeigeModus, 4);
}

TEST_F(Anzeige, LogbuchDurchPlatzEinsUndDrei) {
    Datei("TARIMET.LOG",
          "[ALLGEMEIN]\nAnzahl=2\nIndex=0\nBeschreibung_1=Privat Eins\nBeschreibung_2=???\n"
          "Beschreibung_3=Privat Drei\nBeschreibung_4=???\nBeschreibung_5=???\n");
    Starten();
    Zeigen();
    EXPECT_EQ(K<QLabel>("LabelLogbuch")->text(), "[kein]");
    const char* folge[] = {"Privat Eins", "Privat Drei", "[kein]", "Privat Eins"};
    const int index[] = {1, 3, 0, 1};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(K<KlickLabel>("LabelLog"), Qt::LeftButton);
        EXPECT_EQ(K<QLabel>("LabelLogbuch")->text(), folge[i]);
        EXPECT_EQ(z.PrivatIndex, index[i]);
    }
}

TEST_F(Anzeige, HandschalterNurMitIhrerEinstellung) {
    Starten();
    Zeigen();
    // Without ManuellOnline a double click changes nothing and the menu item is greyed.
    QTest::mouseDClick(K<KlickLabel>("LabelOnline"), Qt::LeftButton);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelOnline")), kGrau);
    f->SpeedButtonOptionenClick();
    EXPECT_FALSE(K<QAction>("WahlVerbindung")->isEnabled());
    EXPECT_FALSE(K<QAction>("WahlFreierBereich")->isEnabled());
    K<QMenu>("PopupMenu1")->close();
    K<QAction>("WahlVerbindung")->trigger();
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelOnline")), kGrau);
    // The carrier probe decides.
    Sekunde();
    EXPECT_GT(traeger.abfragen, 0);
    EXPECT_FALSE(z.IstOnline);
}

TEST_F(Anzeige, HandschalterVerbindungUndFreierBereich) {
    Starten("[PROGRAMM]\nPositionX=0\nPositionY=0\nManuellOnline=1\nManuellFrei=1\n");
    Zeigen();
    f->SpeedButtonOptionenClick();
    EXPECT_TRUE(K<QAction>("WahlVerbindung")->isEnabled());
    EXPECT_FALSE(K<QAction>("WahlVerbindung")->isChecked());
    EXPECT_FALSE(K<QAction>("WahlFreierBereich")->isEnabled());  // offline
    K<QMenu>("PopupMenu1")->close();

    // Offline the free-area switch only greys the label.
    QTest::mouseDClick(K<KlickLabel>("LabelFrei"), Qt::LeftButton);
    EXPECT_FALSE(z.ImFreienBereich);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelFrei")), kGrau);

    QTest::mouseDClick(K<KlickLabel>("LabelOnline"), Qt::LeftButton);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelOnline")), kFuchsia);
    Sekunde();
    EXPECT_TRUE(z.IstOnline);
    EXPECT_EQ(traeger.abfragen, 0);  // the port is not read in manual mode
    Sekunde();
    Sekunde();

    f->SpeedButtonOptionenClick();
    EXPECT_TRUE(K<QAction>("WahlVerbindung")->isChecked());
    EXPECT_TRUE(K<QAction>("WahlFreierBereich")->isEnabled());
    EXPECT_FALSE(K<QAction>("WahlFreierBereich")->isChecked());
    K<QMenu>("PopupMenu1")->close();

    QTest::mouseDClick(K<KlickLabel>("LabelFrei"), Qt::LeftButton);
    EXPECT_TRUE(z.ImFreienBereich);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelFrei")), kLime);
    f->SpeedButtonOptionenClick();
    EXPECT_TRUE(K<QAction>("WahlFreierBereich")->isChecked());
    K<QMenu>("PopupMenu1")->close();
    K<QAction>("WahlFreierBereich")->trigger();
    EXPECT_FALSE(z.ImFreienBereich);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelFrei")), kGrau);

    // Switching off: both labels grey at once, the engine ends the connection on its next tick.
    QTest::mouseDClick(K<KlickLabel>("LabelFrei"), Qt::LeftButton);
    K<QAction>("WahlVerbindung")->trigger();
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelOnline")), kGrau);
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelFrei")), kGrau);
    EXPECT_TRUE(z.IstOnline);
    Sekunde();
    EXPECT_FALSE(z.IstOnline);
    EXPECT_EQ(z.LogbuchIndex, 1);
}

TEST_F(Anzeige, SondertarifUndSignal) {
    Starten();
    Zeigen();
    QTest::mouseDClick(K<KlickLabel>("LabelSondertarif"), Qt::LeftButton);
    EXPECT_TRUE(K<QAction>("WahlSondertarif")->isChecked());
    EXPECT_TRUE(f->WahlSondertarif());
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelSondertarif")), kFuchsia);
    K<QAction>("WahlSondertarif")->trigger();
    EXPECT_FALSE(f->WahlSondertarif());
    EXPECT_EQ(Farbe(K<KlickLabel>("LabelSondertarif")), kGrau);

    QTest::mouseDClick(K<KlickLabel>("ImageSignalNein"), Qt::LeftButton);
    EXPECT_TRUE(f->WahlSignal());
    EXPECT_TRUE(K<KlickLabel>("ImageSignalJa")->isVisible());
    EXPECT_FALSE(K<KlickLabel>("ImageSignalNein")->isVisible());
    QTest::mouseDClick(K<KlickLabel>("ImageSignalJa"), Qt::LeftButton);
    EXPECT_FALSE(f->WahlSignal());
    EXPECT_FALSE(K<KlickLabel>("ImageSignalJa")->isVisible());
    EXPECT_TRUE(K<KlickLabel>("ImageSignalNein")->isVisible());
    K<QAction>("WahlSignal")->trigger();
    EXPECT_TRUE(K<KlickLabel>("ImageSignalJa")->isVisible());
}

TEST_F(Anzeige, MinimiertMitWertImTitel) {
    Starten();
    Zeigen();
    f->ModusWaehlen(6);
    z.Aktuell.Gesamtkosten = 1234;
    QTest::mouseClick(K<QPushButton>("SpeedButtonSymbol"), Qt::LeftButton);
    EXPECT_TRUE(f->IstMinimiert());
    EXPECT_FALSE(f->IstImVordergrund());
    EXPECT_FALSE(f->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    f->AnzeigeAktualisieren();
    EXPECT_EQ(f->windowTitle(), "Ges.Kosten: 0012,34 DM");
    // While minimised the engine leaves the on-top style away.
    f->SekundenTimerTimer();
    EXPECT_FALSE(f->IstImVordergrund());

    f->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "AOL-Kostrix   V 1.2");
    f->SekundenTimerTimer();
    EXPECT_TRUE(f->IstImVordergrund());
}

TEST(Platzierung, ImBildschirmHalten) {
    struct Fall {
        int16_t x, y, erwartetX, erwartetY;
    };
    const Fall faelle[] = {
        {2000, 2000, 345, 348},  // the default: lower right corner of a 640 x 480 screen
        {345, 348, 345, 348},    // flush already
        {346, 0, 345, 0},
        {-10, -20, -10, -20},    // negative positions are not corrected
        {100, 100, 100, 100},
    };
    for (const Fall& f : faelle) {
        int16_t x = f.x, y = f.y;
        ImBildschirmHalten(x, y, QSize(295, 132), QRect(0, 0, 640, 480));
        EXPECT_EQ(x, f.erwartetX) << f.x;
        EXPECT_EQ(y, f.erwartetY) << f.y;
    }
}

TEST_F(Anzeige, PositionAusDenEinstellungenAmBildschirmrand) {
    Starten("[PROGRAMM]\nPositionX=2000\nPositionY=2000\n");
    EXPECT_EQ(f->pos(), QPoint(345, 348));
    EXPECT_EQ(z.PositionX, 345);
}

TEST_F(Anzeige, PopupMenueEintraege) {
    Starten();
    Zeigen();
    struct Eintrag {
        const char* name;  // "" = separator
        const char* text;
    };
    const Eintrag erwartet[] = {
        {"WahlSondertarif", "heute &Sondertarif nutzen"},
        {"WahlSignal", "Signal 20 sek. vor &Einheitenende"},
        {"WahlVerbindung", "aktive &Verbindung"},
        {"WahlFreierBereich", "&freier Bereich"},
        {"", ""},
        {"WahlEinstellungen", "&Optionen..."},
        {"", "&Logbuch"},
        {"", ""},
        {"WahlHilfe", "&Hilfe aufrufen..."},
        {"WahlInfo", "&Programminfo..."},
    };
    const QList<QAction*> aktionen = K<QMenu>("PopupMenu1")->actions();
    ASSERT_EQ(aktionen.size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(aktionen[i]->isSeparator(), QString(erwartet[i].text).isEmpty());
        EXPECT_EQ(aktionen[i]->text(), QString::fromUtf8(erwartet[i].text));
        if (*erwartet[i].name) {
            EXPECT_EQ(aktionen[i]->objectName(), erwartet[i].name);
        }
    }
    EXPECT_TRUE(aktionen[0]->isCheckable());
    EXPECT_TRUE(aktionen[1]->isCheckable());
    ASSERT_EQ(aktionen[6]->menu(), K<QMenu>("MenueLogbuch"));
    EXPECT_EQ(K<QMenu>("MenueLogbuch")->objectName(), "MenueLogbuch");
    const QList<QAction*> logbuch = K<QMenu>("MenueLogbuch")->actions();
    ASSERT_EQ(logbuch.size(), 3);
    EXPECT_EQ(logbuch[0]->objectName(), "WahlLogbuchGesamt");
    EXPECT_EQ(logbuch[0]->text(), "monatl. Gesamtwerte");
    EXPECT_TRUE(logbuch[1]->isSeparator());
    EXPECT_EQ(logbuch[2]->objectName(), "WahlLogbuchPrivat");
    EXPECT_EQ(logbuch[2]->text(), QString::fromUtf8("private Logbücher"));

    // A right click opens nothing; the button opens the menu 5 pixels inside its corner.
    QTest::mouseClick(f.get(), Qt::RightButton, {}, QPoint(150, 50));
    EXPECT_FALSE(K<QMenu>("PopupMenu1")->isVisible());
    QTest::mouseClick(K<QPushButton>("SpeedButtonOptionen"), Qt::LeftButton);
    EXPECT_TRUE(K<QMenu>("PopupMenu1")->isVisible());
    EXPECT_EQ(K<QMenu>("PopupMenu1")->pos(), f->mapToGlobal(QPoint(98 + 5, 113 + 5)));
    K<QMenu>("PopupMenu1")->close();
}

TEST_F(Anzeige, AndereFensterModalOhneVordergrund) {
    Starten();
    Zeigen();
    TfrmAbout about(f.get());
    f->DialogeSetzen(nullptr, nullptr, &about, nullptr);
    bool geprueft = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(about.isVisible());
        EXPECT_TRUE(about.isModal());
        EXPECT_FALSE(f->IstImVordergrund());
        EXPECT_TRUE(f->AnderesFensterOffen());
        // The engine keeps metering and leaves the style away while the dialog is open.
        f->SekundenTimerTimer();
        EXPECT_FALSE(f->IstImVordergrund());
        geprueft = true;
        QTest::mouseClick(about.BitBtnOK, Qt::LeftButton);
    });
    const QPoint ort = f->pos();
    K<QAction>("WahlInfo")->trigger();
    EXPECT_TRUE(geprueft);
    EXPECT_FALSE(f->AnderesFensterOffen());
    f->SekundenTimerTimer();
    EXPECT_TRUE(f->IstImVordergrund());
    EXPECT_TRUE(f->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));  // the window system is told
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->pos(), ort);
}

TEST(Programminfo, PanelUndTexte) {
    TfrmAbout about;
    EXPECT_EQ(about.objectName(), "frmAbout");
    ASSERT_NE(about.QVX_Panel1, nullptr);
    EXPECT_EQ(about.QVX_Panel1->Style(), TQVX_Panel::psBorland);
    EXPECT_EQ(about.QVX_Panel1->geometry(), about.rect());
    EXPECT_EQ(about.LabelProdukt->text(), "AOL - Kostrix");
    EXPECT_EQ(about.LabelVersion->text(), QString::fromUtf8("autom. Gebührenzähler 16-Bit   V 1.2"));
    EXPECT_EQ(about.BitBtnOK->text(), "&OK");
    EXPECT_EQ(about.LabelProdukt->parentWidget(), about.QVX_Panel1);
    // The panel's pattern shows between the texts: silver with white dots.
    about.show();
    const QImage bild = about.grab().toImage();
    int weiss = 0, silber = 0;
    for (int y = 80; y < 95; ++y)
        for (int x = 20; x < 90; ++x) {
            const QColor c = bild.pixelColor(x, y);
            weiss += c == QColor(255, 255, 255);
            silber += c == QColor(192, 192, 192);
        }
    EXPECT_GT(weiss, 100);
    EXPECT_GT(silber, 3 * weiss);
}

TEST_F(Anzeige, AbrechnungsHinweisBeiJedemStart) {
    Starten("[PROGRAMM]\nLogbuchMeldung=1\n");
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].first, QMessageBox::Information);
    EXPECT_EQ(meldungen[0].second,
              QString::fromUtf8("AOL hat Ihre monatliche Abrechnung der Gebühren vorgenommen. Sie sollten jetzt Ihr "
                                "Logbuch löschen, damit die Gesamtwerte zurückgesetzt  und die Gesamtkosten für den "
                                "laufenden Abrechnungszeitraum korrekt angezeigt werden."));
    EXPECT_TRUE(z.LogbuchMeldung);  // stays due until the logbook is cleared
}

// The hint goes to standard error (and to the desktop's notifications where a service runs),
// never into a box that would hold whoever starts the program.
TEST_F(Anzeige, ErsterStartOhneTarifeEinHinweis) {
    testing::internal::CaptureStderr();
    Starten("[PROGRAMM]\n", false);
    Zeigen();
    QTest::qWait(20);  // turns of the event loop: a hint comes after the step that raised it
    f->hide();
    Zeigen();
    QTest::qWait(20);  // turns of the event loop: a hint comes after the step that raised it
    const QString fehler = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str());
    EXPECT_TRUE(meldungen.isEmpty());
    const QStringList zeilen = fehler.split('\n', Qt::SkipEmptyParts).filter("Einheitenlängen");
    ASSERT_EQ(zeilen.size(), 1) << fehler.toStdString();  // once, not at every showing
    EXPECT_TRUE(zeilen[0].startsWith("AOL-Kostrix: "));
    EXPECT_TRUE(zeilen[0].contains("\"Optionen...\""));
    EXPECT_TRUE(zeilen[0].contains("\"Tarife\""));
    EXPECT_TRUE(zeilen[0].contains("\"Standardtarife laden:\""));
}

// A warning of the machine (the chosen port is the console) holds nothing either.
TEST_F(Anzeige, KonsolenHinweisOhneFenster) {
    Starten();
    Zeigen();
    testing::internal::CaptureStderr();
    f->HinweisMelden(KonsolenHinweisText("/dev/ttyS0"));
    QTest::qWait(20);  // turns of the event loop: a hint comes after the step that raised it
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_NE(fehler.find("AOL-Kostrix: Die serielle Schnittstelle /dev/ttyS0 ist die Konsole des Systems"),
              std::string::npos)
        << fehler;
    EXPECT_EQ(std::count(fehler.begin(), fehler.end(), '\n'), 1) << fehler;
}

TEST_F(Anzeige, MitTarifKeinHinweis) {
    testing::internal::CaptureStderr();
    Starten();
    Zeigen();
    QTest::qWait(20);  // turns of the event loop: a hint comes after the step that raised it
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(fehler.find("Einheitenlängen"), std::string::npos) << fehler;
}

TEST_F(Anzeige, SchreibfehlerEinmalBisEsWiederGeht) {
    Starten("[PROGRAMM]\nManuellOnline=1\n[ALLGEMEIN]\nOnlineDauer=1\n");
    Zeigen();
    // A directory in the place of TARIMET.INI: every save is refused, also for root.
    const QString ini = QString::fromStdString(z.IniPfad);
    auto sperren = [&] {
        QFile::remove(ini);
        ASSERT_TRUE(QDir().mkdir(ini));
    };
    sperren();
    const QString text = QString::fromUtf8(SchreibFehler(z.IniPfad, *KeineGewoehnlicheDatei(z.IniPfad)).what());

    f->WahlVerbindungClick();
    for (int i = 0; i < 4; ++i) Sekunde();  // connect, then an online unit every second: all refused
    QTest::qWait(20);  // turns of the event loop: a box comes after the step that raised it
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].first, QMessageBox::Critical);
    EXPECT_EQ(meldungen[0].second, text);
    EXPECT_TRUE(z.IstOnline);  // metering goes on
    EXPECT_GE(z.Aktuell.Onlinezeit, 4);

    // Once the file can be written again, a new failure is shown again.
    ASSERT_TRUE(QDir().rmdir(ini));
    Sekunde();
    EXPECT_TRUE(QFileInfo(ini).isFile());
    sperren();
    Sekunde();
    QTest::qWait(20);  // turns of the event loop: a box comes after the step that raised it
    EXPECT_EQ(meldungen.size(), 2);
}

// As the program runs it: the saves are written beside the timer, and a refused one comes back
// to the window's thread and is shown there, once, until the file can be written again.
TEST_F(Anzeige, SchreibfehlerDesSchreibfadens) {
    gangart = Hintergrundspeicher::Gangart::Nebenher;
    Starten("[PROGRAMM]\nManuellOnline=1\n[ALLGEMEIN]\nOnlineDauer=1\n");
    Zeigen();
    const QString ini = QString::fromStdString(z.IniPfad);
    auto sperren = [&] {
        QFile::remove(ini);
        ASSERT_TRUE(QDir().mkdir(ini));
    };
    sperren();
    const QString text = QString::fromUtf8(SchreibFehler(z.IniPfad, *KeineGewoehnlicheDatei(z.IniPfad)).what());

    f->WahlVerbindungClick();
    for (int i = 0; i < 4; ++i) Sekunde();
    BisMeldungen(1);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].first, QMessageBox::Critical);
    EXPECT_EQ(meldungen[0].second, text);
    EXPECT_TRUE(z.IstOnline);
    EXPECT_GE(z.Aktuell.Onlinezeit, 4);

    ASSERT_TRUE(QDir().rmdir(ini));
    Sekunde();
    sitzung->SpeichernAbwarten();
    EXPECT_TRUE(QFileInfo(ini).isFile());
    sperren();
    Sekunde();
    BisMeldungen(2);
    EXPECT_EQ(meldungen.size(), 2);

    // Closing waits for the last save: the counters on disk are those in memory.
    ASSERT_TRUE(QDir().rmdir(ini));
    Sekunde();
    f->close();
    const Profil p = Profil::Laden(z.IniPfad);
    EXPECT_EQ(p.ZahlLesen("GESAMT", "Onlinezeit", -1), z.Gesamt.Onlinezeit);
    EXPECT_EQ(p.ZahlLesen("AKTUELL", "Zeit", -1), z.Aktuell.Zeit);
}

TEST_F(Anzeige, FehlerNachEinanderNieZweiZugleich) {
    Starten();
    int offen = 0, hoechstens = 0;
    AnzeigeTeile teile{z, *sitzung, nullptr, Pfad(), [this] { return bildschirm; },
                       [&](QMessageBox::Icon, const QString& text) {
                           hoechstens = std::max(hoechstens, ++offen);
                           meldungen.append({QMessageBox::Critical, text});
                           // a box's own event loop: the timer and further failures run meanwhile
                           QCoreApplication::processEvents();
                           QCoreApplication::processEvents();
                           --offen;
                       }};
    f = std::make_unique<TfrmAnzeige>(teile);
    K<QTimer>("SekundenTimer")->stop();
    f->FehlerMelden("Kann nicht nach /a schreiben");
    f->FehlerMelden("Kann nicht nach /b schreiben");
    f->FehlerMelden("Kann nicht nach /a schreiben");
    EXPECT_TRUE(meldungen.isEmpty());  // never inside the step that failed
    QTest::qWait(50);  // turns of the event loop: the boxes come one after the other
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0].second, "Kann nicht nach /a schreiben");
    EXPECT_EQ(meldungen[1].second, "Kann nicht nach /b schreiben");
    EXPECT_EQ(hoechstens, 1);
}

// While the program runs the last text stays in the titles it wrote; closing it gives the
// windows their own titles back.
TEST_F(Anzeige, SchliessenGibtDenFensternIhreTitelZurueck) {
    Starten("[PROGRAMM]\nManuellOnline=1\nPositionX=0\nPositionY=0\n");
    FensterAttrappe fs;
    const FensterHandle aol = fs.Neu("America Online", "AOL Frame25");
    fs.aktiv = fs.Neu("Brief");
    AnzeigeTeile teile{z, *sitzung, &fs, Pfad(), [this] { return bildschirm; },
                       [this](QMessageBox::Icon art, const QString& text) { meldungen.append({art, text}); }};
    f = std::make_unique<TfrmAnzeige>(teile);
    K<QTimer>("SekundenTimer")->stop();
    z.AnzeigeAOLFenster = true;
    z.AnzeigeAktFenster = true;
    z.AnzeigeModus = kModusEinheiten;
    f->WahlVerbindungClick();
    Sekunde();
    EXPECT_EQ(fs.Titel(aol), "America Online   || Einheiten: 000001 ||");
    EXPECT_EQ(fs.Titel(fs.aktiv), "Brief   || Einheiten: 000001 ||");
    z.AnzeigeAOLFenster = z.AnzeigeAktFenster = false;  // switched off: the text stays
    Sekunde();
    EXPECT_EQ(fs.Titel(aol), "America Online   || Einheiten: 000001 ||");
    f->close();
    EXPECT_EQ(fs.Titel(aol), "America Online");
    EXPECT_EQ(fs.Titel(fs.aktiv), "Brief");
    f.reset();
}

TEST_F(Anzeige, SchliessenSpeichertLageUndKatalog) {
    Starten("[PROGRAMM]\nPositionX=10\nPositionY=20\n");
    Zeigen();
    f->move(40, 50);
    QCoreApplication::processEvents();
    f->HilfeZeigen("Topic_00000");
    QWidget* hilfe = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Hilfefenster") hilfe = w;
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->isVisible());
    f->close();
    EXPECT_FALSE(hilfe->isVisible());

    Messzustand neu;
    neu.IniPfad = z.IniPfad;
    neu.LogPfad = z.LogPfad;
    Dateispeicher lesen(neu, uhr);
    lesen.EinstellungenLesen();
    EXPECT_EQ(neu.PositionX, f->pos().x());
    EXPECT_EQ(neu.PositionY, f->pos().y());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(z.LogPfad)));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Anzeige, SchliessenTrotzVerweigertemSchreiben) {
    Starten();
    z.IniPfad = Pfad() + "fehlt/TARIMET.INI";
    z.LogPfad = Pfad() + "fehlt/TARIMET.LOG";
    f->close();
    ASSERT_EQ(meldungen.size(), 2);  // both refused writes are shown, the window closes anyway
    EXPECT_EQ(meldungen[0].second, QString::fromUtf8(SchreibFehler(z.IniPfad, SystemGrund(ENOENT)).what()));
    EXPECT_EQ(meldungen[1].second, QString::fromUtf8(SchreibFehler(z.LogPfad, SystemGrund(ENOENT)).what()));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Anzeige, BegleitprogrammImEigenenVerzeichnis) {
    QDir(dir.path()).mkpath("begleit dir");
    const QString skript = dir.filePath("begleit dir/start;echo x.sh");
    {
        QFile d(skript);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("#!/bin/sh\npwd > gestartet.txt\n");
    }
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Starten("[PROGRAMM]\nStartdatei=" + skript + "\n");
    const QString spur = dir.filePath("begleit dir/gestartet.txt");
    // Until the script has written its line (the file comes before its text).
    (void)QTest::qWaitFor([&] {
        QFile d(spur);
        return d.open(QIODevice::ReadOnly) && d.readAll().endsWith('\n');
    }, 20000);
    QFile d(spur);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(d.readAll()).trimmed(), QDir(dir.filePath("begleit dir")).absolutePath());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Anzeige, FehlendesBegleitprogrammStill) {
    Starten("[PROGRAMM]\nStartdatei=C:\\AOL30\\WAOL.EXE\n");
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(K<QTimer>("SekundenTimer")->interval() == 195);
}

QStringList Anker(const QTextDocument* doc) {
    QStringList namen;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) namen << it.fragment().charFormat().anchorNames();
    return namen;
}

TEST(Hilfe, ThemenDerFenster) {
    Hilfefenster h;
    const QStringList anker = Anker(h.Browser->document());
    for (const char* thema : {"Inhalt", "Topic_00000", "Topic_10000", "Topic_20000", "Topic_30000", "Topic_40000"})
        EXPECT_TRUE(anker.contains(thema)) << thema;
    EXPECT_TRUE(h.Browser->toPlainText().contains(QString::fromUtf8("Übersicht der monatlichen Gesamtwerte")));
    h.Zeigen("Topic_20000");
    QCoreApplication::processEvents();
    const int beiLogbuch = h.Browser->verticalScrollBar()->value();
    h.Zeigen("Topic_30000");
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.Thema(), "Topic_30000");
    EXPECT_GT(beiLogbuch, 0);
    EXPECT_GT(h.Browser->verticalScrollBar()->value(), beiLogbuch);
    EXPECT_FALSE(h.testAttribute(Qt::WA_QuitOnClose));
}

TEST(Einzelinstanz, NurEinZaehlerJeVerzeichnis) {
    QTemporaryDir dir, anderes;
    Einzelinstanz erster, zweiter, dritter;
    ASSERT_TRUE(erster.Sperren(dir.path().toStdString()));
    EXPECT_FALSE(zweiter.Sperren(dir.path().toStdString()));
    EXPECT_TRUE(dritter.Sperren(anderes.path().toStdString()));  // other files, another meter
    erster.Freigeben();
    EXPECT_TRUE(zweiter.Sperren(dir.path().toStdString()));
    EXPECT_TRUE(zweiter.Gesperrt());
    // A directory that does not exist is no sign of another meter: the start goes on unlocked.
    EXPECT_TRUE(erster.Sperren((dir.path() + "/fehlt").toStdString()));
    EXPECT_FALSE(erster.Gesperrt());
}

// With a network interface as the line the port label names it, also after the options dialog;
// a name wider than the label stays whole in the tooltip. The engine reads the same line.
TEST_F(Anzeige, PortLabelZeigtDieNetzwerkschnittstelle) {
    Starten("[PROGRAMM]\nPositionX=0\nPositionY=0\nModemPort=1\nNetzwerkschnittstelle=ppp0\n");
    QLabel* port = K<QLabel>("LabelPort");
    EXPECT_EQ(port->text(), "ppp0");
    EXPECT_EQ(port->geometry(), QRect(260, 4, 32, 14));

    z.Netzwerkschnittstelle = "enx0a1b2c3d4e5f";
    f->HauptfensterAnpassen();
    EXPECT_LE(QFontMetrics(port->font()).horizontalAdvance(port->text()), port->width());
    EXPECT_EQ(port->toolTip(), "enx0a1b2c3d4e5f");

    z.Netzwerkschnittstelle.clear();  // the modem line again
    f->HauptfensterAnpassen();
    EXPECT_EQ(port->text(), "COM2");
    EXPECT_EQ(port->toolTip(), "");
    EXPECT_EQ(port->font().pixelSize(), 11);
}

// Counts the paint events of one widget.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(QWidget* w) { w->installEventFilter(this); }
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++anzahl;
        return false;
    }
};

// The display is refreshed on every tick; a tick that changes no value repaints nothing, and a
// new second repaints the digit and the time left that changed, not the rest of the window.
TEST_F(Anzeige, NurGeaendertesWirdNeuGemalt) {
    for (const bool led : {true, false}) {
        Starten(QString("[PROGRAMM]\nManuellOnline=1\nDigitalanzeige=%1\n").arg(led ? 1 : 0));
        Zeigen();
        f->WahlVerbindungClick();
        for (int i = 0; i < 3; ++i) Sekunde();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

        std::vector<std::pair<QString, std::unique_ptr<Malzaehler>>> zaehler;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (w->isVisible()) zaehler.emplace_back(w->objectName(), std::make_unique<Malzaehler>(w));
        auto gemalt = [&](const QString& name) {
            int n = 0;
            for (const auto& [wer, z] : zaehler)
                if (wer == name) n += z->anzahl;
            return n;
        };
        auto alleGemalt = [&] {
            int n = 0;
            for (const auto& [wer, z] : zaehler) n += z->anzahl;
            return n;
        };

        // Ticks within one second of the connection.
        const int32_t zeit = z.Aktuell.Zeit;
        int stille = 0;
        for (int i = 0; i < 20; ++i) {
            uhr.Weiter(20);
            f->SekundenTimerTimer();
            if (z.Aktuell.Zeit != zeit) break;
            ++stille;
            for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
        }
        ASSERT_GT(stille, 0);
        if (z.Aktuell.Zeit == zeit) {
            EXPECT_EQ(alleGemalt(), 0) << "led " << led;
        }
        // The next second.
        while (z.Aktuell.Zeit == zeit) {
            uhr.Weiter(20);
            f->SekundenTimerTimer();
        }
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
        EXPECT_GE(gemalt("AnzeigeGesamt"), 1);
        if (led) {
            EXPECT_GE(gemalt("AnzAktDigit6"), 1);
            for (const char* ruhig : {"AnzAktDigit1", "AnzAktDigit2", "AnzAktDigit3", "AnzAktSeparator1"})
                EXPECT_EQ(gemalt(ruhig), 0) << ruhig;
        } else {
            EXPECT_GE(gemalt("AnzeigeAktuell"), 1);
        }
        for (const char* ruhig : {"LabelOnline", "LabelFrei", "LabelMi", "LabelDauer", "LabelLogbuch", "LabelPort"})
            EXPECT_EQ(gemalt(ruhig), 0) << ruhig << ", led " << led;
        f.reset();
        sitzung.reset();
        meldungen.clear();
    }
}

}  // namespace

// The monthly cost limit: 80 % and 100 % are each told once, in a box that does not hold the
// program (no notification service in the test), and metering goes on.
TEST_F(Anzeige, KostengrenzeWirdEinmalGemeldet) {
    Starten("[PROGRAMM]\nManuellOnline=1\nPositionX=0\nPositionY=0\n[ALLGEMEIN]\nKostengrenze=100\n"
            "EinheitenKosten=12\nOnlineFreidauer=100000\n[GESAMT]\nTelefonkosten=75\nGesamtkosten=75\n");
    Zeigen();
    auto boxen = [&] {
        QStringList titel;
        for (auto* box : f->findChildren<QMessageBox*>("Kostenmeldung"))
            if (box->isVisible()) titel << box->windowTitle();
        return titel;
    };
    f->WahlVerbindungClick();
    Sekunde();  // the first unit: 87 of 100 Pfennig
    EXPECT_EQ(boxen(), QStringList{"AOL-Kostrix: 80 % der Kostengrenze erreicht"});
    for (int i = 0; i < 89; ++i) Sekunde();  // the second unit at 90 s: 99
    EXPECT_EQ(boxen().size(), 1);
    for (int i = 0; i < 90; ++i) Sekunde();  // the third: 111
    EXPECT_EQ(boxen(), (QStringList{"AOL-Kostrix: 80 % der Kostengrenze erreicht", "AOL-Kostrix: Kostengrenze erreicht"}));
    EXPECT_TRUE(z.IstOnline);
    EXPECT_EQ(z.Gesamt.Gesamtkosten, 111);
    for (int i = 0; i < 90; ++i) Sekunde();
    EXPECT_EQ(boxen().size(), 2);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");  // no message of the tests reaches a desktop
    QApplication app(argc, argv);
    QApplication::setApplicationName("AOL-Kostrix-Test");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A full general logbook: metering goes on, no entry is filed, and the box says so once.
TEST_F(Anzeige, VollesLogbuchEinmalGemeldet) {
    Starten("[PROGRAMM]\nManuellOnline=1\nLogbuchIndex=32767\n[LOGBUCH]\n32767=letzter\n");
    Zeigen();
    for (int n = 0; n < 2; ++n) {
        f->WahlVerbindungClick();
        for (int i = 0; i < 3; ++i) Sekunde();
        f->WahlVerbindungClick();
        Sekunde();
    }
    QTest::qWait(20);  // turns of the event loop: a box comes after the step that raised it
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].first, QMessageBox::Critical);
    EXPECT_EQ(meldungen[0].second, QString::fromStdString(LogbuchVollText()));
    EXPECT_EQ(z.LogbuchIndex, 32767);
    EXPECT_GE(z.Gesamt.Zeit, 6);
    EXPECT_EQ(Profil::Laden(z.IniPfad).SchluesselLesen("LOGBUCH"), std::vector<std::string>{"32767"});
}

// A FIFO in the place of TARIMET.LOG: the window comes up at once and names the file in a box.
TEST_F(Anzeige, SonderdateiBeimStartGemeldet) {
    const std::string log = dir.filePath("TARIMET.LOG").toStdString();
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    Starten();
    Zeigen();
    QTest::qWait(20);  // turns of the event loop: a box comes after the step that raised it
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].first, QMessageBox::Critical);
    EXPECT_EQ(meldungen[0].second, QString::fromStdString(log + " ist keine gewöhnliche Datei, sondern eine benannte "
                                                                "Pipe (FIFO). Sie wird weder gelesen noch beschrieben."));
}
