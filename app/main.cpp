// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "hooks/AolFreibereich.h"
#include "app/Befehlszeile.h"
#include "app/Beendigung.h"
#include "app/Farbgebung.h"
#include "app/Vorholdienst.h"
#include "core/Dateiort.h"
#include "core/Einzelinstanz.h"
#include "ui/Meldungen/Meldungen.h"
#include "core/Messzustand.h"
#include "ui/Anzeige/QtSignalgeber.h"
#include "hooks/Leitungssonde.h"
#include "core/LogbuchExport.h"
#include "core/Sitzung.h"
#include "core/SystemUhr.h"
#include "ui/Anzeige/TfrmAbout.h"
#include "ui/Anzeige/TfrmAnzeige.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Optionen/TfrmOptionen.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "Version.h"
#include "hooks/X11Fenstersystem.h"

namespace {

// `aol-kostrix --csv DATEI [--privat N]`: the files found as a start would find them.
int Exportieren(const Aufruf& aufruf) {
    std::error_code fehler;
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
    const std::string programmVerzeichnis = fehler ? std::string("./") : programm.parent_path().string() + "/";
    const Dateinamen namen = DateinamenIn(DateiortBestimmen(programmVerzeichnis, aufruf.verzeichnis));
    const std::string meldung = LogbuchExportieren(namen.ini, namen.log, aufruf.csvDatei, aufruf.privat);
    if (meldung.empty()) return 0;
    std::fprintf(stderr, "aol-kostrix: %s\n", meldung.c_str());
    return 1;
}

// --help, --version and a faulty command line end here, before any window or file.
int AufrufBeantworten(const Aufruf& aufruf) {
    std::fputs(aufruf.ausgabe.toUtf8().constData(), stdout);
    std::fputs(aufruf.fehler.toUtf8().constData(), stderr);
    return aufruf.rueckgabe;
}

// Without any display Qt would end the program with an abort and an English hint to reinstall
// it. A platform the user names (offscreen, vnc, ...) or passes with -platform is Qt's to try.
bool OhneOberflaeche(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return false;
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (!plattform.isEmpty() && !plattform.startsWith("xcb") && !plattform.startsWith("wayland")) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int OberflaecheFehlt() {
    std::fputs("aol-kostrix: Es ist keine grafische Oberfläche da (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).\n"
               "Der Gebührenzähler braucht eine X11- oder Wayland-Sitzung; --help, --version und --csv gehen auch "
               "ohne sie.\n",
               stderr);
    return 1;
}

// Before the application connects to the X server.
void OhneGemeinsamenSpeicherZeichnen() {
    // The meter draws a few small controls each second. Through the X server's shared memory
    // every drawing waits for the server first (one round trip each); sent on the connection,
    // those few pixels cost less. A user's own setting of the variable stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

void ProgrammBenennen() {
    QApplication::setApplicationName("AOL-Kostrix");
    QApplication::setApplicationVersion(KOSTRIX_VERSION);
    // The menu entry and icon of the installed program, for the desktop's task list.
    QGuiApplication::setDesktopFileName("aol-kostrix");
    QApplication::setWindowIcon(QIcon::fromTheme("aol-kostrix"));
    // The program's title "AOL-Kostrix  V 1.2" heads its message boxes. It is not set as the
    // application display name: Qt would append that to every window title, and the main
    // window's caption must read exactly "AOL-Kostrix   V 1.2" (or the value while minimised).
}

// The program speaks German: Qt's own dialog texts too (file dialog, edit menus), when Qt's
// German translation is installed, whatever the system's language.
void DeutschSprechen(QTranslator& qtTexte) {
    if (qtTexte.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);
}

std::string ProgrammVerzeichnis() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/";
}

// A second start with the same files brings the running meter to the front. When it cannot be
// reached, or the files are held by a simulation, the user is told who counts with them.
int LaeuftBereits(const std::string& dateiVerzeichnis) {
    const QString verzeichnis = QString::fromStdString(dateiVerzeichnis);
    const bool simulation = SperrhalterName(dateiVerzeichnis) == "kostrix-sim";
    if (!simulation && LaufendenZaehlerVorholen(verzeichnis)) return 0;
    const QString text = simulation
        ? QString::fromUtf8("Mit den Dateien in\n%1\nzählt gerade eine Simulation (kostrix-sim).\n\nEs kann immer "
                            "nur ein Gebührenzähler zur gleichen Zeit mit ihnen zählen.")
        : QString::fromUtf8("AOL-Kostrix läuft bereits.\n\nEs kann immer nur ein "
                            "Gebührenzähler zur gleichen Zeit mit den Dateien in\n%1\nzählen.");
    QMessageBox::warning(nullptr, QString::fromUtf8(kProgrammTitel), text.arg(verzeichnis));
    return 1;
}

// The refused writes and printer errors of the other windows go through the same queue.
void FehlerWegeSetzen(Meldungen& meldungen, TfrmOptionen& frmOptionen, TfrmLogbuch& frmLogbuch, TfrmPrivat& frmPrivat) {
    auto fehlerbox = [&meldungen](QWidget* eltern, const QString& text) { FehlerboxZeigen(&meldungen, eltern, text); };
    frmOptionen.schreibfehler = [&meldungen](const QString& text) { FehlerboxZeigen(&meldungen, nullptr, text); };
    frmLogbuch.fragen.schreibfehler = fehlerbox;
    frmLogbuch.druck.fehlerZeigen = fehlerbox;
    frmPrivat.fragen.schreibfehler = fehlerbox;
    frmPrivat.druck.fehlerZeigen = fehlerbox;
}

// The five windows in their order; all but the main window stay hidden until called. Runs the
// message loop until the main window is closed.
int FensterZeigen(AnzeigeTeile teile, Beendigung& beendigung, TfrmAnzeige*& anzeige) {
    Messzustand& z = teile.z;
    Sitzung& sitzung = teile.sitzung;
    Meldungen& meldungen = *teile.meldungen;
    const QString dateiVerzeichnis = QString::fromStdString(teile.dateiVerzeichnis);
    Dateispeicher& speicher = sitzung.speicher();

    TfrmAnzeige frmAnzeige(std::move(teile));
    anzeige = &frmAnzeige;
    auto hilfe = [&frmAnzeige](const QString& thema) { frmAnzeige.HilfeZeigen(thema); };
    TfrmOptionen frmOptionen(z, speicher, [&frmAnzeige] { frmAnzeige.HauptfensterAnpassen(); }, hilfe, &frmAnzeige);
    TfrmLogbuch frmLogbuch(z, speicher, hilfe, &frmAnzeige);
    TfrmAbout frmAbout(&frmAnzeige);
    TfrmPrivat frmPrivat(z, speicher, sitzung.messwerk(), [&frmAnzeige] { frmAnzeige.LabelLogbuchAktualisieren(); },
                         hilfe, &frmAnzeige);
    frmAnzeige.DialogeSetzen(&frmOptionen, &frmLogbuch, &frmAbout, &frmPrivat);
    FehlerWegeSetzen(meldungen, frmOptionen, frmLogbuch, frmPrivat);

    frmAnzeige.show();
    beendigung.HauptfensterSetzen(frmAnzeige);
    // Without a session bus a second start cannot bring this meter back; it still meters.
    Vorholdienst vorholen(frmAnzeige, dateiVerzeichnis);
    vorholen.Anmelden();
    return QApplication::exec();
}

// The meter on this machine: its state, clock, line, windows and free-area probe, its beep and
// the session over them; then the windows.
int Zaehlen(const std::string& dateiVerzeichnis) {
    // One queue for every message box; after a signal it writes to standard error instead.
    Meldungen meldungen;
    Beendigung beendigung(meldungen);
    Messzustand z;
    z.trenner = RegionaleTrenner();
    SystemUhr uhr;
    std::unique_ptr<Fenstersystem> fenster = FenstersystemOeffnen();
    AolFreibereich frei(*fenster);
    TfrmAnzeige* anzeige = nullptr;
    Leitungssonde traeger(z, [&anzeige](const std::string& text) {
        if (anzeige) anzeige->HinweisMelden(text);
    });
    QtSignalgeber signal;
    // The engine's saves are written beside the timer, so that a tick never waits for the disk.
    Sitzung sitzung(z, uhr, traeger, frei, signal, Hintergrundspeicher::Gangart::Nebenher);

    return FensterZeigen(AnzeigeTeile{z, sitzung, fenster.get(), dateiVerzeichnis, {}, {}, &meldungen, true, &traeger, true},
                         beendigung, anzeige);
}

}  // namespace

int main(int argc, char* argv[]) {
    const Aufruf aufruf = BefehlszeileLesen(argc, argv);
    if (!aufruf.starten) return AufrufBeantworten(aufruf);
    // The export reads the files and ends: no window, no lock (it may run beside a meter).
    if (!aufruf.csvDatei.empty()) return Exportieren(aufruf);

    if (OhneOberflaeche(argc, argv)) return OberflaecheFehlt();
    OhneGemeinsamenSpeicherZeichnen();
    QApplication app(argc, argv);
    HellGestalten();
    ProgrammBenennen();
    QTranslator qtTexte;
    DeutschSprechen(qtTexte);

    // One meter per set of files: a second start would count the same line twice into them.
    Einzelinstanz sperre;
    const std::string dateiVerzeichnis = DateiVerzeichnis(ProgrammVerzeichnis(), aufruf.verzeichnis);
    if (!sperre.Sperren(dateiVerzeichnis)) return LaeuftBereits(dateiVerzeichnis);
    return Zaehlen(dateiVerzeichnis);
}
