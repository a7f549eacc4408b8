// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the main window and of the help window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "ui/Anzeige/Hilfefenster.h"
#include "core/Sitzung.h"
#include "ui/Anzeige/TfrmAnzeige.h"

namespace {

// Sends keys and context-menu events to a shown TfrmAnzeige and checks whether its menu or the
// help window opens. The fixture builds the window on a temporary INI file, with a clock that
// stands still and probes that report nothing, and stops the window's timer, so that state changes
// only as a test makes it. Tests write directly to the shared Messzustand z before a key and then
// look at the menu. The help window is searched for among the application's top-level windows, so
// TearDown must close it before the next test.
class FesteUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override { return {KodiereDatumZeit({1996, 12, 10}, {13, 45, 10}), 1'000'000}; }
};
struct OhneTraeger : Traegersonde {
    uint8_t ModemStatusLesen() override { return 0; }
};
struct AusserhalbFrei : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
};
struct StummesSignal : Signalgeber {
    void Piep() override {}
};

// A help window that exists but is hidden does not count; null means that none is visible.
Hilfefenster* OffeneHilfe() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<Hilfefenster*>(w); h && h->isVisible()) return h;
    return nullptr;
}

class Tastatur : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile ini(dir.filePath("TARIMET.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Only hour 13 has a tariff, which is the hour at which FesteUhr stands.
        ini.write("[PROGRAMM]\nPositionX=0\nPositionY=0\n[TARIF_WERKTAGS]\n13=90\n");
        ini.close();
        z.trenner = Trenner{".", ":"};
        sitzung = std::make_unique<Sitzung>(z, uhr, traeger, frei, signal);
        AnzeigeTeile teile{z, *sitzung, nullptr, dir.path().toStdString() + "/",
                           [] { return QRect(0, 0, 640, 480); }, [](QMessageBox::Icon, const QString&) {}};
        f = std::make_unique<TfrmAnzeige>(teile);
        // A tick during the waits could change the online state that the tests set by hand in z.
        f->findChild<QTimer*>("SekundenTimer")->stop();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when f may still be null.
        if (f && Menue()->isVisible()) Menue()->close();
        if (Hilfefenster* h = OffeneHilfe()) h->close();
    }

    // Members are destroyed in reverse order: the window first, then the session, then what both
    // were built on, and the directory last.
    QTemporaryDir dir;
    Messzustand z;
    FesteUhr uhr;
    OhneTraeger traeger;
    AusserhalbFrei frei;
    StummesSignal signal;
    std::unique_ptr<Sitzung> sitzung;
    std::unique_ptr<TfrmAnzeige> f;
    QMenu* Menue() const { return f->findChild<QMenu*>("PopupMenu1"); }
    QAction* Verbindung() const { return f->findChild<QAction*>("WahlVerbindung"); }
};

TEST_F(Tastatur, F1OeffnetDieHilfeDesHauptfensters) {
    ASSERT_EQ(OffeneHilfe(), nullptr);
    // Also while a button of the window has the focus: the key passes up to the window.
    f->findChild<QPushButton*>("SpeedButtonAnzeige")->setFocus();
    QTest::keyClick(f->findChild<QPushButton*>("SpeedButtonAnzeige"), Qt::Key_F1);
    Hilfefenster* h = OffeneHilfe();
    // A fatal check, because h is used right below.
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Thema(), "Topic_00000");

    // Escape closes it again, wherever the focus is in it.
    h->Browser->setFocus();
    QTest::keyClick(h->Browser, Qt::Key_Escape);
    EXPECT_FALSE(h->isVisible());
    EXPECT_EQ(OffeneHilfe(), nullptr);
}

TEST_F(Tastatur, MenuetasteUndUmschaltF10OeffnenDasMenue) {
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
    };
    for (const Fall& fall : {Fall{Qt::Key_Menu, Qt::NoModifier}, Fall{Qt::Key_F10, Qt::ShiftModifier}}) {
        // Prepared as the button prepares it: online state and manual switch.
        z.ManuellOnline = true;
        // Set anew in each round, since the end of the round clears it; the menu entry is expected
        // to be checked while online.
        z.IstOnline = true;
        QTest::keyClick(f.get(), fall.taste, fall.mod);
        EXPECT_TRUE(Menue()->isVisible()) << fall.taste;
        EXPECT_TRUE(Verbindung()->isEnabled());
        EXPECT_TRUE(Verbindung()->isChecked());
        // At the button "Optionen", as a click on it opens it.
        const QPoint knopf = f->mapToGlobal(f->findChild<QPushButton*>("SpeedButtonOptionen")->geometry().topLeft() + QPoint(5, 5));
        // The menu is a window of its own, so its position is compared in screen coordinates.
        EXPECT_EQ(Menue()->pos(), knopf);
        // Closed before the next round, so that the menu seen there was opened by that round's
        // key, and so that the check after the loop can find it closed.
        Menue()->close();
        z.IstOnline = false;
    }
    // F10 alone and F1 with a modifier are no such keys.
    QTest::keyClick(f.get(), Qt::Key_F10);
    EXPECT_FALSE(Menue()->isVisible());
    QTest::keyClick(f.get(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(OffeneHilfe(), nullptr);
}

TEST_F(Tastatur, RechtsklickOeffnetKeinMenue) {
    // The event's reason is the mouse; the one further down differs in being Keyboard. sendEvent
    // delivers at once, so the result can be checked on the next line.
    QContextMenuEvent maus(QContextMenuEvent::Mouse, QPoint(20, 20), f->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(f.get(), &maus);
    EXPECT_FALSE(Menue()->isVisible());
    // The platform's own context-menu request from the keyboard opens it.
    QContextMenuEvent tastatur(QContextMenuEvent::Keyboard, QPoint(0, 0), f->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(f.get(), &tastatur);
    EXPECT_TRUE(Menue()->isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    // An already chosen platform stays; otherwise no screen is needed. This must come before
    // QApplication, which reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
