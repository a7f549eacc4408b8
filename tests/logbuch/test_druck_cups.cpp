// SPDX-License-Identifier: GPL-3.0-or-later
// Printouts of both logbook tables through a CUPS spooler of the test's own: its own cupsd with
// configuration, spool, cache, logs and output under a temporary folder and a Listen socket
// there, which the program finds through CUPS_SERVER. Its one queue drives a PDF printer on a
// file: device, so what the spooler sends to the printer lands in a file of the test: the PDF
// inside the printer's job-language frame. No printer of the machine is ever addressed.
//
// Why not the CUPS-PDF back end itself: it reads its settings only from /etc/cups and writes
// into the home folder of the job's owner, both outside the test. Its driver on a file: device
// works, but its road through PostScript turns the fonts into Type 3 glyphs without their
// characters, so the text of such a printout cannot be read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTransform>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/TabelleDrucken.h"
#include "ui/Logbuch/TfrmLogbuch.h"
#include "ui/Logbuch/TfrmPrivat.h"
#include "tests/hilfen/Warten.h"
#include "tests/logbuch/Umgebung.h"

extern char** environ;

namespace {

const QString kWarteschlange = "Kostrix-PDF";
QString gSockel;  // the Listen socket of every spooler of this process, CUPS_SERVER
QString gBilder;  // where the picture of a printed page goes

struct Ergebnis {
    int code = -1;
    QString ausgabe;
};

Ergebnis Ausfuehren(const QString& programm, const QStringList& argumente, int ms = 60000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {-1, "<" + programm + " hängt>"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

bool Programm(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty() ||
           !QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}).isEmpty();
}

// A cupsd of the test's own, stopped by its process id when the object goes.
class Spooler {
public:
    // Under /tmp whatever TMPDIR says: the spooler's filters run as its own user and must reach it.
    QTemporaryDir ordner{"/tmp/kostrix-spooler-XXXXXX"};
    pid_t pid = -1;
    QString warum;  // why it could not be started

    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    QString Ausgabe() const { return Pfad("ausgabe/auftrag.pjl"); }

    bool Starten() {
        // KOSTRIX_CUPS_BEHALTEN=1 keeps the spooler's folders for a look after the test.
        ordner.setAutoRemove(qEnvironmentVariableIsEmpty("KOSTRIX_CUPS_BEHALTEN"));
        for (const char* p : {"cupsd", "lpadmin", "lpstat", "lpinfo", "pdfinfo", "pdftotext", "pdftoppm"})
            if (!Programm(p)) return Abbruch(QString("%1 fehlt (scripts/setup installiert es)").arg(p));
        // The filters run as the spooler's own user and must reach their folders.
        chmod(ordner.path().toLocal8Bit().constData(), 0755);
        for (const char* d : {"conf", "spool", "cache", "state", "log", "ausgabe"}) QDir(ordner.path()).mkpath(d);
        QDir(ordner.path()).mkpath("tmp");
        chmod(Pfad("tmp").toLocal8Bit().constData(), 01777);
        chmod(Pfad("ausgabe").toLocal8Bit().constData(), 0777);
        QFile::remove(gSockel);
        Schreiben("conf/cupsd.conf", QString("Listen %1\n"
                                             "LogLevel info\n"
                                             "Browsing No\n"
                                             "WebInterface No\n"
                                             "DefaultShared No\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                             "</Policy>\n")
                                         .arg(gSockel));
        Schreiben("conf/cups-files.conf", QString("ServerRoot %1\nRequestRoot %2\nCacheDir %3\nStateDir %4\n"
                                                  "TempDir %5\nErrorLog %6\nAccessLog %7\nPageLog %8\n"
                                                  "FileDevice Yes\n")
                                              .arg(Pfad("conf"), Pfad("spool"), Pfad("cache"), Pfad("state"),
                                                   Pfad("tmp"), Pfad("log/error_log"), Pfad("log/access_log"),
                                                   Pfad("log/page_log")));
        const Ergebnis probe =
            Ausfuehren("cupsd", {"-t", "-c", Pfad("conf/cupsd.conf"), "-s", Pfad("conf/cups-files.conf")});
        if (probe.code != 0) return Abbruch("cupsd lehnt die Einstellungen ab: " + probe.ausgabe);

        const std::string c = Pfad("conf/cupsd.conf").toStdString(), s = Pfad("conf/cups-files.conf").toStdString();
        const char* argv[] = {"cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), nullptr};
        if (posix_spawnp(&pid, "cupsd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            pid = -1;
            return Abbruch("cupsd lässt sich nicht starten");
        }
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return Abbruch("cupsd endete gleich nach dem Start: " + Protokoll());
            }
            if (Ausfuehren("lpstat", {"-r"}).ausgabe.contains("scheduler is running")) return true;
            QTest::qWait(100);
        }
        return Abbruch("cupsd antwortet nicht: " + Protokoll());
    }

    // The queue of a PDF printer, writing into Ausgabe(), as the default printer.
    QString WarteschlangeAnlegen() {
        const Ergebnis treiber = Ausfuehren("lpinfo", {"-m"});
        const QRegularExpression pdfDrucker("^(\\S+)\\s+Generic PDF Printer$", QRegularExpression::MultilineOption);
        const QString ppd = pdfDrucker.match(treiber.ausgabe).captured(1);
        if (ppd.isEmpty()) return "kein Treiber für einen PDF-Drucker: " + treiber.ausgabe.left(500);
        const Ergebnis anlegen =
            Ausfuehren("lpadmin", {"-p", kWarteschlange, "-E", "-v", "file://" + Ausgabe(), "-m", ppd});
        if (anlegen.code != 0) return "lpadmin -p: " + anlegen.ausgabe;
        const Ergebnis standard = Ausfuehren("lpadmin", {"-d", kWarteschlange});
        if (standard.code != 0) return "lpadmin -d: " + standard.ausgabe;
        return {};
    }

    // Waits until the queue holds no job and `anzahl` jobs are completed.
    QString AufAuftraegeWarten(int anzahl) {
        for (int i = 0; i < 600; ++i) {
            const QString offen = Ausfuehren("lpstat", {"-o", kWarteschlange}).ausgabe.trimmed();
            const QString fertig = Ausfuehren("lpstat", {"-W", "completed", "-o", kWarteschlange}).ausgabe;
            if (offen.isEmpty() && fertig.count(kWarteschlange + "-") >= anzahl) return {};
            QTest::qWait(100);
        }
        return "Auftrag nicht fertig: " + Ausfuehren("lpstat", {"-l", "-o", kWarteschlange}).ausgabe + Protokoll();
    }

    void Stoppen() {
        if (pid <= 0) return;
        ProzessBeenden(pid);
        pid = -1;
    }

    ~Spooler() { Stoppen(); }

    QString Protokoll() const {
        QFile f(Pfad("log/error_log"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).right(3000);
    }

private:
    bool Abbruch(const QString& grund) {
        warum = grund;
        return false;
    }
    void Schreiben(const QString& name, const QString& text) {
        QFile f(Pfad(name));
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
};

// One word of the printout with its box, in points from the page's top-left corner.
struct Wort {
    double x0, y0, x1, y1;
    QString text;
};

// The words of every page, and whether the page's text runs up the page: a landscape page put
// on portrait paper, as the spooler lays it on the printer's sheet. Such words are given in the
// coordinates of the landscape page.
struct Seite {
    std::vector<Wort> woerter;
    bool gedreht = false;
};

std::vector<Seite> WoerterJeSeite(const QString& pdf) {
    const Ergebnis e = Ausfuehren("pdftotext", {"-bbox", pdf, "-"});
    std::vector<Seite> seiten;
    std::vector<double> hoehen;
    const QRegularExpression zeile("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" "
                                   "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*?)</word>");
    for (auto it = zeile.globalMatch(e.ausgabe); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            seiten.emplace_back();
            hoehen.push_back(m.captured(2).toDouble());
            continue;
        }
        if (seiten.empty()) continue;
        QString t = m.captured(7);
        t.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        seiten.back().woerter.push_back({m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                                         m.captured(6).toDouble(), t});
    }
    for (size_t s = 0; s < seiten.size(); ++s) {
        int hoch = 0, lang = 0;
        for (const Wort& w : seiten[s].woerter)
            if (w.text.size() >= 4) {
                ++lang;
                hoch += (w.y1 - w.y0) > (w.x1 - w.x0);
            }
        seiten[s].gedreht = lang > 0 && 2 * hoch > lang;
        if (!seiten[s].gedreht) continue;
        for (Wort& w : seiten[s].woerter) w = {hoehen[s] - w.y1, w.x0, hoehen[s] - w.y0, w.x1, w.text};
    }
    return seiten;
}

// Words on one line of text, left to right.
std::vector<std::vector<Wort>> Zeilen(std::vector<Wort> woerter) {
    std::sort(woerter.begin(), woerter.end(), [](const Wort& a, const Wort& b) {
        return std::abs(a.y0 - b.y0) > 1.0 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    std::vector<std::vector<Wort>> zeilen;
    for (const Wort& w : woerter) {
        if (zeilen.empty() || std::abs(zeilen.back().front().y0 - w.y0) > 1.0) zeilen.emplace_back();
        zeilen.back().push_back(w);
    }
    return zeilen;
}

// The x of the table's vertical lines on a page rendered at `dpi`, in points: pixel columns
// that are dark over nearly the whole height of the table (text is never that tall).
std::vector<double> Spaltengrenzen(const QImage& bild, double dpi, double oben, double unten) {
    const double s = dpi / 72.0;
    const int y0 = static_cast<int>(oben * s) + 1, y1 = static_cast<int>(unten * s) - 1;
    std::vector<double> grenzen;
    int vorige = -10;
    for (int x = 0; x < bild.width(); ++x) {
        int dunkel = 0;
        for (int y = y0; y <= y1; ++y) dunkel += qGray(bild.pixel(x, y)) < 128;
        if (dunkel < 0.97 * (y1 - y0 + 1)) continue;
        if (x != vorige + 1) grenzen.push_back(x / s);
        vorige = x;
    }
    return grenzen;
}

struct Pruefung {
    int seiten = 0;
    QStringList fehler;
};

// Checks a printed PDF against the table the window showed: the number of pages; the title
// and the column titles on the first page only; every row of the table found once, in order,
// on one line, each of its cells' words inside the cell's column; the totals row and the
// footer last.
Pruefung PdfPruefen(const QString& pdf, const DruckTabelle& t, const QString& titel) {
    Pruefung p;
    const QRegularExpression seitenZahl("Pages:\\s+(\\d+)");
    p.seiten = seitenZahl.match(Ausfuehren("pdfinfo", {pdf}).ausgabe).captured(1).toInt();
    const QRegularExpression format("Page size:\\s+([\\d.]+) x ([\\d.]+)");
    const auto m = format.match(Ausfuehren("pdfinfo", {pdf}).ausgabe);
    const bool quer = m.captured(1).toDouble() > m.captured(2).toDouble();

    const auto seiten = WoerterJeSeite(pdf);
    if (static_cast<int>(seiten.size()) != p.seiten)
        p.fehler << QString("pdfinfo zählt %1 Seiten, pdftotext %2").arg(p.seiten).arg(seiten.size());

    const double dpi = 100;
    const QString stamm = QFileInfo(pdf).absolutePath() + "/seite";
    const Ergebnis bilder = Ausfuehren("pdftoppm", {"-png", "-r", QString::number(dpi), "-aa", "no", "-aaVector",
                                                    "no", "-gray", pdf, stamm});
    if (bilder.code != 0) p.fehler << "pdftoppm: " + bilder.ausgabe;

    // The words a cell's text is printed as.
    auto woerter = [&](int zeile, int spalte) {
        return t.Zelle(spalte, zeile).empty()
                   ? QStringList()
                   : QString::fromStdString(t.Zelle(spalte, zeile)).split(' ', Qt::SkipEmptyParts);
    };
    int naechste = 0;  // the next table row expected
    const QString fusszeile = "gedruckt";
    for (size_t s = 0; s < seiten.size(); ++s) {
        const QString seite = QString("Seite %1: ").arg(s + 1);
        // Landscape: on a landscape sheet, or turned on a portrait one.
        if (quer == seiten[s].gedreht) p.fehler << seite + "nicht im Querformat: " + m.captured(0);
        auto zeilen = Zeilen(seiten[s].woerter);
        if (s == 0) {
            QStringList erste;
            for (const Wort& w : zeilen.empty() ? std::vector<Wort>{} : zeilen.front()) erste << w.text;
            if (erste.join(' ') != titel) p.fehler << seite + "Titel \"" + erste.join(' ') + "\"";
            if (!zeilen.empty()) zeilen.erase(zeilen.begin());
        }
        // Lines of table rows: from the column titles to the last row before the footer.
        std::vector<std::vector<Wort>> tabelle;
        std::optional<std::vector<Wort>> fuss;
        for (auto& z : zeilen) {
            if (z.front().text == fusszeile) fuss = z;
            else tabelle.push_back(z);
        }
        if (tabelle.empty()) {
            // A last row just past the page's end leaves the last page the bottom line and the footer.
            if (s + 1 != seiten.size() || !fuss) p.fehler << seite + "keine Tabelle";
            continue;
        }
        // The image of the page; numbered with as many digits as the last page has.
        QString datei;
        for (int stellen = 1; stellen <= 3 && datei.isEmpty(); ++stellen) {
            const QString d = QString("%1-%2.png").arg(stamm).arg(s + 1, stellen, 10, QChar('0'));
            if (QFile::exists(d)) datei = d;
        }
        QImage bild(datei);
        if (seiten[s].gedreht) bild = bild.transformed(QTransform().rotate(90));
        if (bild.isNull()) {
            p.fehler << seite + "kein Bild " + datei;
            continue;
        }
        const double oben = tabelle.front().front().y0, unten = tabelle.back().front().y1;
        const std::vector<double> grenzen = Spaltengrenzen(bild, dpi, oben, unten);
        if (static_cast<int>(grenzen.size()) != t.spalten + 1) {
            p.fehler << seite + QString("%1 senkrechte Linien statt %2").arg(grenzen.size()).arg(t.spalten + 1);
            continue;
        }

        // The table's rows in turn, the column titles first on the first page only; the empty
        // row between entries and totals prints no words.
        auto leer = [&](int r) {
            for (int c = 0; c < t.spalten; ++c)
                if (!t.Zelle(c, r).empty()) return false;
            return true;
        };
        std::vector<int> reihen;
        for (size_t z = 0; z < tabelle.size(); ++z) {
            while (naechste < t.zeilen && leer(naechste)) ++naechste;
            if (naechste >= t.zeilen) break;
            reihen.push_back(naechste++);
        }
        if (reihen.size() != tabelle.size()) {
            p.fehler << seite + QString("%1 Zeilen gedruckt, nur %2 übrig").arg(tabelle.size()).arg(reihen.size());
            continue;
        }
        for (size_t z = 0; z < tabelle.size(); ++z) {
            const auto& gedruckt = tabelle[z];
            size_t w = 0;
            for (int c = 0; c < t.spalten; ++c)
                for (const QString& soll : woerter(reihen[z], c)) {
                    const QString ort = seite + QString("Zeile %1, Spalte %2: ").arg(reihen[z]).arg(c);
                    if (w >= gedruckt.size()) {
                        p.fehler << ort + "\"" + soll + "\" fehlt";
                        break;
                    }
                    const Wort& ist = gedruckt[w++];
                    if (ist.text != soll) p.fehler << ort + "\"" + ist.text + "\" statt \"" + soll + "\"";
                    if (ist.x0 < grenzen[static_cast<size_t>(c)] || ist.x1 > grenzen[static_cast<size_t>(c) + 1])
                        p.fehler << ort + QString("\"%1\" bei %2..%3 außerhalb der Spalte %4..%5")
                                              .arg(soll)
                                              .arg(ist.x0)
                                              .arg(ist.x1)
                                              .arg(grenzen[static_cast<size_t>(c)])
                                              .arg(grenzen[static_cast<size_t>(c) + 1]);
                }
            if (w != gedruckt.size()) p.fehler << seite + QString("Zeile %1 hat Wörter zu viel").arg(reihen[z]);
        }
        const bool letzte = s + 1 == seiten.size();
        if (letzte != fuss.has_value()) p.fehler << seite + (letzte ? "ohne Fußzeile" : "mit Fußzeile");
        if (fuss && fuss->front().y0 <= unten) p.fehler << seite + "Fußzeile nicht unter der Tabelle";
        if (p.fehler.size() > 20) break;
    }
    while (naechste < t.zeilen && [&] {
        for (int c = 0; c < t.spalten; ++c)
            if (!t.Zelle(c, naechste).empty()) return false;
        return true;
    }())
        ++naechste;
    // Read as a page of text, every row of the table stands on a line of its own.
    QSet<QString> zeilen;
    for (const QString& z : Ausfuehren("pdftotext", {"-layout", pdf, "-"}).ausgabe.split('\n')) zeilen.insert(z.simplified());
    for (int r = 0; r < t.zeilen; ++r) {
        QStringList zellen;
        for (int c = 0; c < t.spalten; ++c) zellen << QString::fromStdString(t.Zelle(c, r));
        const QString soll = zellen.join(' ').simplified();
        if (!soll.isEmpty() && !zeilen.contains(soll)) p.fehler << "pdftotext -layout: keine Zeile \"" + soll + "\"";
    }
    if (naechste != t.zeilen) p.fehler << QString("nur %1 von %2 Zeilen gedruckt").arg(naechste).arg(t.zeilen);
    return p;
}

// Fails the test at once if printing could reach any printer but the test's own queue.
void NurDieEigeneWarteschlange() {
    ASSERT_EQ(qgetenv("CUPS_SERVER"), gSockel.toLocal8Bit());
    ASSERT_EQ(QPrinterInfo::availablePrinterNames(), QStringList{kWarteschlange});
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), kWarteschlange);
}

class CupsDruckTest : public ::testing::Test {
protected:
    Spooler spooler;
    Umgebung u;
    QStringList fehler;
    int angeboten = 0;

    void SetUp() override {
        if (!spooler.Starten()) GTEST_SKIP() << "cupsd kann hier nicht laufen: " << spooler.warum.toStdString();
        const QString w = spooler.WarteschlangeAnlegen();
        ASSERT_TRUE(w.isEmpty()) << w.toStdString() << spooler.Protokoll().toStdString();
    }

    DruckWege Wege() {
        DruckWege w = DruckWege::Standard();
        w.pdfAnbieten = [this](QWidget*) {
            ++angeboten;
            return false;
        };
        w.fehlerZeigen = [this](QWidget*, const QString& t) { fehler << t; };
        return w;
    }

    // Prints through the spooler and returns the PDF made of the job's output.
    QString Drucken(const std::function<void()>& klick, int auftrag, const QString& name) {
        QFile::remove(spooler.Ausgabe());
        QElapsedTimer uhr;
        uhr.start();
        klick();
        // How long the window's handler held the event loop (the job itself runs in the spooler).
        RecordProperty(("druck_ms_" + name).toStdString(), static_cast<int>(uhr.elapsed()));
        std::printf("%s: Drucken bis zur Übergabe an den Spooler %lld ms\n", qPrintable(name),
                    static_cast<long long>(uhr.elapsed()));
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(";").toStdString();
        EXPECT_EQ(angeboten, 0);
        const QString warten = spooler.AufAuftraegeWarten(auftrag);
        EXPECT_TRUE(warten.isEmpty()) << warten.toStdString();
        QDir(spooler.Pfad(name)).removeRecursively();
        QDir().mkpath(spooler.Pfad(name));
        const QString pdf = spooler.Pfad(name + "/druck.pdf");
        // The document as the printer reads it: from "%PDF-" to its last "%%EOF".
        QFile roh(spooler.Ausgabe());
        EXPECT_TRUE(roh.open(QIODevice::ReadOnly)) << spooler.Ausgabe().toStdString();
        const QByteArray daten = roh.readAll();
        const qsizetype anfang = daten.indexOf("%PDF-"), ende = daten.lastIndexOf("%%EOF");
        EXPECT_GE(anfang, 0);
        EXPECT_GT(ende, anfang);
        QFile aus(pdf);
        EXPECT_TRUE(aus.open(QIODevice::WriteOnly));
        aus.write(daten.mid(anfang, ende + 5 - anfang));
        return pdf;
    }
};

void Melden(const Pruefung& p) {
    EXPECT_TRUE(p.fehler.isEmpty()) << p.fehler.mid(0, 20).join("\n").toStdString();
}

}  // namespace

TEST_F(CupsDruckTest, AllgemeinesLogbuchMit40Und400Eintraegen) {
    NurDieEigeneWarteschlange();
    int auftrag = 0;
    int eintraege = 0;
    for (int anzahl : {40, 400}) {
        for (; eintraege < anzahl; ++eintraege)
            u.Verbindung(60 + eintraege, Zaehler(60 + eintraege, 1 + eintraege % 9, 12 * (1 + eintraege % 9),
                                                 66 + eintraege, eintraege % 7),
                         eintraege % 50 != 7);
        u.z.Gesamt = Zaehler(123456, 9999, 119988, 123999, 99999);
        TfrmLogbuch f(u.z, *u.speicher, nullptr);
        f.druck = Wege();
        f.show();
        const DruckTabelle bild = f.findChild<LogbuchTabelle*>("TabelleLogbuch")->Druckbild();
        ASSERT_EQ(bild.zeilen, anzahl + 3);
        const QString pdf = Drucken([&] { f.BitBtnDruckenClick(); }, ++auftrag, QString("monat%1").arg(anzahl));
        const Pruefung p = PdfPruefen(pdf, bild, "Übersicht der monatl. Verbindungen");
        Melden(p);
        EXPECT_GE(p.seiten, anzahl == 40 ? 2 : 10);
        EXPECT_EQ(bild.Zelle(2, 8), "***  Abbruch!!  ***");
        if (anzahl == 40) {
            // The first page of a printout from the spooler, for the project's pictures.
            // The sheet carries the landscape page turned; the picture shows it as it is read.
            const QString stamm = spooler.Pfad("bild");
            ASSERT_EQ(Ausfuehren("pdftoppm", {"-png", "-r", "90", "-f", "1", "-l", "1", "-singlefile", pdf, stamm})
                          .code,
                      0);
            QImage seite(stamm + ".png");
            ASSERT_FALSE(seite.isNull());
            if (seite.height() > seite.width()) seite = seite.transformed(QTransform().rotate(90));
            QDir().mkpath(gBilder);
            EXPECT_TRUE(seite.save(gBilder + "/druck-cups-seite1.png"));
        }
    }
}

// Notes that the window shows whole in their column, and so the printout in its cell.
TEST_F(CupsDruckTest, PrivatesLogbuchMit40Und400Eintraegen) {
    NurDieEigeneWarteschlange();
    u.Katalog({"Familie", "", "", "", ""}, 1);
    int auftrag = 0;
    int eintraege = 0;
    for (int anzahl : {40, 400}) {
        std::vector<std::string> notizen;
        for (; eintraege < anzahl; ++eintraege)
            u.PrivatEintrag(1, Zaehler(100 + eintraege, 1 + eintraege % 5, 12 * (1 + eintraege % 5),
                                       102 + eintraege, eintraege % 3));
        for (int i = 0; i < anzahl; ++i)
            notizen.push_back(i % 3 == 0 ? "Urlaub buchen" : "Recherche " + std::to_string(i + 1));
        u.speicher->PrivatBemerkungenSpeichern(notizen);
        TfrmPrivat f(u.z, *u.speicher, *u.messwerk, nullptr, nullptr);
        f.druck = Wege();
        f.show();
        const DruckTabelle bild = f.findChild<LogbuchTabelle*>("TabelleLogbuch")->Druckbild();
        ASSERT_EQ(bild.zeilen, anzahl + 3);
        ASSERT_EQ(bild.Zelle(9, 1), "Urlaub buchen");
        const QString pdf = Drucken([&] { f.BitBtnDruckenClick(); }, ++auftrag, QString("privat%1").arg(anzahl));
        const Pruefung p = PdfPruefen(pdf, bild, "Übersicht aller Verbindungen im Logbuch \"Familie\"");
        Melden(p);
        EXPECT_GE(p.seiten, anzahl == 40 ? 2 : 10);
    }
}

// A spooler that has stopped, or none at the socket at all: no printer, so the PDF file is
// offered, and nothing goes anywhere when the user declines.
TEST(CupsOhneSpoolerTest, GestoppterOderFehlenderSpoolerBietetPdfAn) {
    for (bool vorherGelaufen : {true, false}) {
        Umgebung u;
        std::optional<Spooler> spooler;
        if (vorherGelaufen) {
            spooler.emplace();
            if (!spooler->Starten()) GTEST_SKIP() << "cupsd kann hier nicht laufen: " << spooler->warum.toStdString();
            ASSERT_TRUE(spooler->WarteschlangeAnlegen().isEmpty());
            NurDieEigeneWarteschlange();
            spooler->Stoppen();
        }
        if (!vorherGelaufen) QFile::remove(gSockel);
        ASSERT_EQ(Ausfuehren("lpstat", {"-r"}).ausgabe.contains("scheduler is running"), false);
        int angeboten = 0;
        QStringList fehler;
        TfrmLogbuch f(u.z, *u.speicher, nullptr);
        f.druck = DruckWege::Standard();
        f.druck.pdfAnbieten = [&](QWidget*) {
            ++angeboten;
            return false;
        };
        f.druck.fehlerZeigen = [&](QWidget*, const QString& t) { fehler << t; };
        f.show();
        f.BitBtnDruckenClick();
        EXPECT_EQ(angeboten, 1) << vorherGelaufen;
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(";").toStdString();
        EXPECT_FALSE(QApplication::overrideCursor());
    }
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    gBilder = QString::fromUtf8(KOSTRIX_BILDER_ORDNER);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--ziel=", 0) == 0) gBilder = QString::fromStdString(a.substr(7));
    }
    // Before anything asks CUPS: every request of this process goes to the test's own socket,
    // never to a spooler of the machine.
    QTemporaryDir sockelOrdner("/tmp/kostrix-cups-XXXXXX");
    chmod(sockelOrdner.path().toLocal8Bit().constData(), 0755);
    gSockel = sockelOrdner.filePath("cups.sock");
    qputenv("CUPS_SERVER", gSockel.toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
