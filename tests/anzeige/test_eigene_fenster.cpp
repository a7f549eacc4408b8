// SPDX-License-Identifier: GPL-3.0-or-later
// The active-window title display leaves every window of the meter alone: its dialogs and
// message boxes get no meter text, and a foreign window that lost the focus to one of them gets
// its own title back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <map>

#include "core/Fenstersystem.h"
#include "core/SystemUhr.h"
#include "ui/Anzeige/TfrmAnzeige.h"

namespace {

// Titles by window id, one of them active; the ids are those of the windows the test names.
struct Titelsystem : Fenstersystem {
    // A handle missing from this map counts as a window that does not exist, so the test decides
    // which windows there are by filling it.
    std::map<FensterHandle, std::string> titel;
    FensterHandle aktiv = kKeinFenster, eigenes = kKeinFenster;

    FensterHandle AktivesFenster() override { return aktiv; }
    bool FensterExistiert(FensterHandle h) override { return titel.count(h) != 0; }
    // The length limit is ignored and titles come back whole. The lookup comes first because
    // operator[] would insert an empty title, and FensterExistiert would then report the unknown
    // handle as existing.
    std::optional<std::string> TitelLesen(FensterHandle h, std::size_t) override {
        if (!titel.count(h)) return std::nullopt;
        return titel[h];
    }
    bool TitelSetzen(FensterHandle h, const std::string& text) override {
        if (!titel.count(h)) return false;
        titel[h] = text;
        return true;
    }
    FensterHandle FensterNachKlasse(const std::string&) override { return kKeinFenster; }
    FensterHandle EigenesFenster() override { return eigenes; }
    void EigenesFensterSetzen(FensterHandle h) override { eigenes = h; }
};

struct KeinTraeger : Traegersonde {
    uint8_t ModemStatusLesen() override { return 0; }
};
struct NieFrei : FreibereichSonde {
    bool ImFreienBereich() override { return false; }
};
struct Stumm : Signalgeber {
    void Piep() override {}
};

// winId() creates the native window if needed, so a widget has an id here without ever being
// shown.
FensterHandle Id(QWidget& w) { return static_cast<FensterHandle>(w.winId()); }

TEST(EigeneFenster, BekommenKeinenZaehlertext) {
    QTemporaryDir dir;
    // The temporary stream closes at the end of this statement, so the setting is on disk before
    // the main window is built and reads it.
    std::ofstream(dir.filePath("TARIMET.INI").toStdString()) << "[PROGRAMM]\nAnzeigeAktFenster=1\n";
    Messzustand z;
    z.trenner = Trenner{".", ":"};
    SystemUhr uhr;
    KeinTraeger traeger;
    NieFrei frei;
    Stumm signal;
    Sitzung sitzung(z, uhr, traeger, frei, signal, Hintergrundspeicher::Gangart::Abwartend);
    // Declared before f, which receives its address and is destroyed first.
    Titelsystem fs;
    TfrmAnzeige f(AnzeigeTeile{z, sitzung, &fs, dir.path().toStdString() + "/", {},
                               [](QMessageBox::Icon, const QString&) {}});
    // From here on only the explicit AnzeigeAktualisieren calls drive the display, so the 3
    // seconds set below stay 3 and read 00:00:03.
    f.findChild<QTimer*>("SekundenTimer")->stop();
    ASSERT_TRUE(z.AnzeigeAktFenster);
    z.Aktuell.Zeit = 3;

    QDialog optionen;
    QMessageBox box(QMessageBox::Warning, "AOL-Kostrix: Kostengrenze erreicht", "80 %");
    constexpr FensterHandle fremd = 0x7000001;
    fs.titel = {{fremd, "Editor"},
                {Id(optionen), "Optionen"},
                {Id(box), "AOL-Kostrix: Kostengrenze erreicht"},
                {Id(f), "AOL-Kostrix   V 1.2"}};
    const std::string mitText = "Editor   || Verb.Dauer: 00:00:03 ||";

    struct Schritt {
        FensterHandle aktiv;
        const char* wer;
    };
    // Titles carry over between steps: the text added to "Editor" in step one must be gone in step
    // two. The return to the foreign window shows that the text is appended afresh, not doubled.
    // The last step moves between two of the meter's own windows.
    for (const Schritt& s : {Schritt{fremd, "Editor"}, Schritt{Id(optionen), "Optionen"}, Schritt{fremd, "Editor"},
                             Schritt{Id(box), "Box"}, Schritt{Id(f), "Hauptfenster"}}) {
        fs.aktiv = s.aktiv;
        f.AnzeigeAktualisieren();
        EXPECT_EQ(fs.titel[fremd], s.aktiv == fremd ? mitText : "Editor") << s.wer;
        EXPECT_EQ(fs.titel[Id(optionen)], "Optionen") << s.wer;
        EXPECT_EQ(fs.titel[Id(box)], "AOL-Kostrix: Kostengrenze erreicht") << s.wer;
        EXPECT_EQ(fs.titel[Id(f)], "AOL-Kostrix   V 1.2") << s.wer;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, whose constructor picks the platform plugin. A value already set
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
