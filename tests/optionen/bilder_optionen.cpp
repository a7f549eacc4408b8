// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the five pages of the options dialog, taken under an Xvfb server of their own.
// Usage: bilder_optionen <directory>   (writes optionen-<page>.png there, and
// optionen-hinweis-<page>.png with the hints on pages Feiertage, Tarife and Optionen)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Speicher.h"
#include "tests/hilfen/Xvfb.h"
#include "core/Standardtarife.h"
#include "ui/Optionen/TfrmOptionen.h"

namespace {

class FesteUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override { return {KodiereDatumZeit({1997, 3, 14}, {10, 0, 0}), 0}; }
};

// Runs the event loop until `bedingung` holds; false when it still does not after 20 seconds.
template <class Bedingung>
bool Abwarten(Bedingung bedingung) {
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > 20000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// Each page of `dialog` in front once; writes optionen-<vorsilbe><page>.png for the pages named.
int SeitenFotografieren(TfrmOptionen& dialog, const QString& ziel, const QString& vorsilbe,
                        const QSet<int>& seiten, const std::function<void()>& gezeigt = {}) {
    dialog.show();
    if (!Abwarten([&] { return dialog.windowHandle() && dialog.windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "the dialog did not come on the screen\n");
        return 1;
    }
    if (gezeigt) gezeigt();
    auto* reg = dialog.findChild<QTabWidget*>("Register");
    if (!reg) return 1;
    const char* namen[] = {"grunddaten", "freiminuten", "feiertage", "tarife", "optionen"};
    int fehler = 0;
    for (int i = 0; i < reg->count(); ++i) {
        if (!seiten.contains(i)) continue;
        reg->setCurrentIndex(i);
        QApplication::processEvents();  // the new page's layout, posted by the switch
        const QImage bild = dialog.grab().toImage();
        const QString datei = ziel + "/optionen-" + vorsilbe + namen[i] + ".png";
        QSet<QRgb> farben;
        for (int y = 0; y < bild.height(); y += 3)
            for (int x = 0; x < bild.width(); x += 3) farben.insert(bild.pixel(x, y));
        if (bild.size() != QSize(492, 323) || farben.size() < 4 || !bild.save(datei)) {
            std::fprintf(stderr, "%s: size %dx%d, %d colours\n", qPrintable(datei), bild.width(),
                         bild.height(), static_cast<int>(farben.size()));
            ++fehler;
        } else {
            std::printf("%s\n", qPrintable(datei));
        }
    }
    dialog.hide();
    return fehler;
}

int Fotografieren(const QString& ziel) {
    QTemporaryDir tmp;
    Messzustand z;
    z.IniPfad = (tmp.path() + "/TARIMET.INI").toStdString();
    z.LogPfad = (tmp.path() + "/TARIMET.LOG").toStdString();
    const Standardtarif& city = Standardtarife()[0];
    for (int h = 0; h < 24; ++h) {
        z.TarifWerktags[h] = static_cast<int16_t>(std::stoi(std::string(city.werktags[h])));
        z.TarifFeiertag[h] = static_cast<int16_t>(std::stoi(std::string(city.feiertag[h])));
        z.TarifSonder[h] = 0;
    }
    const char* feiertage[] = {"01.01.", "06.01.", "28.03.", "31.03.", "01.05.", "08.05.",
                               "19.05.", "29.05.", "03.10.", "25.12.", "26.12."};
    for (size_t i = 0; i < std::size(feiertage); ++i) z.Feiertage[i + 1] = feiertage[i];
    z.ZusatzFreidauer = 3600;
    z.LogbuchMonat = 2;
    z.AnzeigeAOLFenster = true;

    FesteUhr uhr;
    Dateispeicher speicher(z, uhr);
    TfrmOptionen dialog(z, speicher, [] {}, [](const QString&) {});
    // The pictures show the dialog as on a machine whose COM1 is a modem.
    dialog.istKonsole = [](const std::string&) { return false; };
    int fehler = SeitenFotografieren(dialog, ziel, "", {0, 1, 2, 3, 4});

    // The two hints of a first start on a machine whose COM1 is the console, and the holidays of
    // the year that find no place in a full table.
    for (int h = 0; h < 24; ++h) z.TarifWerktags[h] = z.TarifFeiertag[h] = z.TarifSonder[h] = 0;
    for (int i = 1; i <= 20; ++i) z.Feiertage[static_cast<size_t>(i)] = QString("%1.02.").arg(i, 2, 10, QChar('0')).toStdString();
    dialog.istKonsole = [](const std::string& geraet) { return geraet == "/dev/ttyS0"; };
    fehler += SeitenFotografieren(dialog, ziel, "hinweis-", {2, 3, 4}, [&dialog] {
        if (auto* knopf = dialog.findChild<QPushButton*>("BitBtnFeiertage")) knopf->click();
    });
    return fehler ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(ziel)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 2;
    }
    std::string anzeige;
    const pid_t xvfb = XvfbStarten(anzeige);
    if (xvfb < 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", anzeige.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int ergebnis;
    {
        QApplication app(argc, argv);
        ergebnis = Fotografieren(ziel);
    }
    XvfbBeenden(xvfb);
    return ergebnis;
}
