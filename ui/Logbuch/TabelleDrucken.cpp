// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/TabelleDrucken.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

#include "core/AtomareDatei.h"
#include "core/DatumZeit.h"
#include "ui/Auswertung/Speicherort.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/Rueckfragen.h"

// Prints a logbook table on a printer or, when none is found, into a PDF file. The window's
// command takes a copy of the table, settles the output and sets up the printer; the layout code
// then draws through QtDruckflaeche, which maps its calls to a QPainter. Failures while drawing
// are thrown, caught in one place and turned into a text, which is shown after the wait cursor is
// gone. Orientation and resolution have to be set before painting begins.
QtDruckflaeche::QtDruckflaeche(QPrinter& drucker) : drucker_(drucker), schrift_("Arial") {
    schrift_.setPointSize(10);
}

QtDruckflaeche::~QtDruckflaeche() {
    // After an exception the painter is still active; it has to end before the printer it paints
    // on is destroyed.
    if (maler_.isActive()) maler_.end();
}

void QtDruckflaeche::AusrichtungSetzen(Ausrichtung a) {
    const auto ziel = a == Ausrichtung::Querformat ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Qt applies an orientation to pages begun afterwards, so this belongs before Beginnen or
    // directly before NeueSeite.
    if (!drucker_.setPageOrientation(ziel))
        throw DruckFehler("Die Ausrichtung des Druckers kann nicht geändert werden.");
}

void QtDruckflaeche::Beginnen() {
    if (!maler_.begin(&drucker_)) {
        // For a PDF the file named here is the temporary one; TabelleDrucken puts the chosen name
        // in its place before the text is shown.
        if (drucker_.outputFormat() == QPrinter::PdfFormat)
            throw DruckFehler(QString("Die Datei %1 kann nicht geschrieben werden.")
                                  .arg(drucker_.outputFileName())
                                  .toStdString());
        throw DruckFehler(QString("Der Drucker \"%1\" kann nicht angesprochen werden.")
                              .arg(drucker_.printerName())
                              .toStdString());
    }
    maler_.setPen(QPen(Qt::black, 1));
    maler_.setBrush(Qt::NoBrush);
    // Size and weight set before this point were only stored in schrift_, as the painter could not
    // take them yet.
    SchriftAnwenden();
}

void QtDruckflaeche::NeueSeite() {
    if (!drucker_.newPage()) throw DruckFehler("Der Drucker kann keine neue Seite beginnen.");
}

void QtDruckflaeche::Beenden() {
    // Ending the painter completes the output, so a failure at this point also counts as a failed
    // printout.
    if (!maler_.end()) throw DruckFehler("Der Druckauftrag kann nicht abgeschlossen werden.");
}

// Height and width are in device dots, so they depend on the resolution set before printing.
int QtDruckflaeche::SeitenHoehe() { return drucker_.height(); }

int QtDruckflaeche::SeitenBreite() { return drucker_.width(); }

int QtDruckflaeche::SchriftGroesse() { return schrift_.pointSize(); }

void QtDruckflaeche::SchriftGroesseSetzen(int punkte) {
    // Qt accepts only point sizes above zero, so 0 or less falls back to the 10 points the surface
    // starts with.
    schrift_.setPointSize(punkte > 0 ? punkte : 10);
    SchriftAnwenden();
}

void QtDruckflaeche::FettSetzen(bool fett) {
    schrift_.setBold(fett);
    SchriftAnwenden();
}

void QtDruckflaeche::SchriftAnwenden() {
    if (maler_.isActive()) maler_.setFont(schrift_);
}

void QtDruckflaeche::TextAusgeben(int x, int y, const std::string& text) {
    // Measured for the printer, not the screen, so that the sizes are in the same dots as the
    // coordinates.
    const QFontMetrics m(schrift_, &drucker_);
    // `y` is the top of the line, but drawText expects the baseline: with y = 100 and an ascent of
    // 12 the text is drawn at 112.
    maler_.drawText(x, y + m.ascent(), QString::fromStdString(text));
}

int QtDruckflaeche::TextBreite(const std::string& text) {
    return QFontMetrics(schrift_, &drucker_).horizontalAdvance(QString::fromStdString(text));
}

// The height is that of a line in the current font, whatever the text.
int QtDruckflaeche::TextHoehe(const std::string&) { return QFontMetrics(schrift_, &drucker_).height(); }

void QtDruckflaeche::Linie(int x1, int y1, int x2, int y2) { maler_.drawLine(x1, y1, x2, y2); }

QString AufDruckerAusgeben(QPrinter& drucker, const QString& titel, const DruckTabelle& tabelle,
                           const QString& fusszeile) {
    // The surface lives only in this function, so the painter has ended on success and on failure
    // alike before the caller puts the PDF file in place.
    QtDruckflaeche flaeche(drucker);
    try {
        ::TabelleDrucken(flaeche, titel.toStdString(), tabelle, fusszeile.toStdString());
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    // An empty text means success; the caller tests for just that.
    return {};
}

namespace {

const char* const kPdfTitel = "Ausdruck als PDF-Datei speichern";
const char* const kPdfName = "Logbuch.pdf";
const char* const kPdfFilter = "PDF-Dateien (*.pdf)";

// A PDF file that cannot be written, with the system's reason.
QString PdfFehlerText(const QString& datei, const SchreibFehler& f) {
    QString text = QString("Die Datei %1 kann nicht geschrieben werden.").arg(datei);
    // The system's reason goes on a second line, and only when there is one.
    if (!f.Grund().empty()) text += "\n" + QString::fromStdString(f.Grund());
    return text;
}

}  // namespace

void PdfDialogEinrichten(QFileDialog& dialog, const Trenner& trenner) {
    SpeicherortEinrichten(dialog, kPdfTitel, kPdfName, kPdfFilter, "pdf", trenner);
}

DruckTabelle DruckVorlage(const LogbuchTabelle& tabelle) {
    DruckTabelle d = tabelle.Druckbild();
    int breite = 0;
    for (const QFont& schrift : {tabelle.font(), tabelle.horizontalHeader()->font(), tabelle.verticalHeader()->font()}) {
        // Keeps the narrowest width of the sample text among the fonts of cells, column titles and
        // entry numbers. A width of 0 is passed over: 0, 310 and 300 give 300. If no font yields a
        // width, the result stays 0.
        const int b = QFontMetrics(schrift).horizontalAdvance(kMesstext);
        if (b > 0 && (breite == 0 || b < breite)) breite = b;
    }
    d.messtextBreite = breite;
    return d;
}

DruckWege DruckWege::Standard() {
    DruckWege w;
    w.druckerNamen = [] { return QPrinterInfo::availablePrinterNames(); };
    // Asks through the standard warning box, so "&Nein" is the default and Enter alone does not
    // lead to a PDF.
    w.pdfAnbieten = [](QWidget* fenster) {
        return Rueckfragen::Standard().warnung(fenster, "Drucken",
                                               "Es ist kein Drucker eingerichtet.\n"
                                               "Soll der Ausdruck stattdessen als PDF-Datei gespeichert werden?");
    };
    w.pdfDateiWaehlen = [](QWidget* fenster) {
        return SpeicherortWaehlen(fenster, kPdfTitel, kPdfName, kPdfFilter, "pdf");
    };
    w.fehlerZeigen = [](QWidget* fenster, const QString& text) { StandardFehlerZeigen(fenster, text); };
    return w;
}

void TabelleDrucken(QWidget* fenster, const QString& titel, LogbuchTabelle& tabelle, const Trenner& trenner,
                    Uhr& uhr, const DruckWege& wege) {
    // What is printed is what the window shows, including a note still being typed.
    tabelle.EditorUebernehmen();
    // Copied before any dialog opens, so the printout shows the table as it was when the command
    // was given.
    const DruckTabelle bild = DruckVorlage(tabelle);

    QPrinter drucker(QPrinter::HighResolution);
    // The PDF file is written as a temporary file beside it and then takes its place at once,
    // so that a printout cut off never leaves half a file in place of an older one.
    std::optional<AtomarerErsatz> pdf;
    QString pdfDatei;
    // A missing function counts as no printer, which leads to the offer of a PDF file.
    const QStringList namen = wege.druckerNamen ? wege.druckerNamen() : QStringList();
    if (namen.isEmpty()) {
        // Refusing the offer, or having no function to make it, ends the command quietly, as does
        // an empty file name below.
        if (!wege.pdfAnbieten || !wege.pdfAnbieten(fenster)) return;
        pdfDatei = wege.pdfDateiWaehlen ? wege.pdfDateiWaehlen(fenster) : QString();
        if (pdfDatei.isEmpty()) return;
        try {
            // Done before any drawing, so a refusal at this point is reported without a printout
            // having been started.
            pdf.emplace(pdfDatei.toStdString());
        } catch (const SchreibFehler& f) {
            if (wege.fehlerZeigen) wege.fehlerZeigen(fenster, PdfFehlerText(pdfDatei, f));
            return;
        }
        // The format is set outright, as the temporary name need not end in ".pdf", the ending
        // from which Qt would choose it.
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf->Temp()));
    } else {
        QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        // The system's default printer is used only if it is among the names offered; otherwise
        // the first name is taken. The list is not empty in this branch.
        if (standard.isNull() || !namen.contains(standard.printerName()))
            standard = QPrinterInfo::printerInfo(namen.first());
        drucker.setPrinterName(standard.printerName());
    }
    // Must be set before the painter begins, because the page size in dots and all text measures
    // follow from it.
    drucker.setResolution(kDruckAufloesung);
    drucker.setDocName(titel);  // how the job is listed in the printer's queue

    // Read once and after the dialogs, so the footer carries the time at which printing starts,
    // the same on every page.
    const std::string jetzt =
        DatumZeitText(uhr.Jetzt().lokal, "dd/mm/yyyy hh:mm:ss", trenner);
    QString fehler;
    {
        // The block ends before the error box opens, so the user does not face the box with a wait
        // cursor.
        Sanduhr sanduhr;
        fehler = AufDruckerAusgeben(drucker, titel, bild, QString::fromStdString(DruckFusszeile(jetzt)));
        if (pdf) {
            // The user knows the file by the name chosen, not by its temporary one.
            fehler.replace(QString::fromStdString(pdf->Temp()), pdfDatei);
            try {
                // Only a complete printout takes the place of the chosen file; after a drawing
                // error an older file of that name stays as it was.
                if (fehler.isEmpty()) pdf->Uebernehmen();
            } catch (const SchreibFehler& f) {
                fehler = PdfFehlerText(pdfDatei, f);
            }
        }
    }
    // Reached by printer and PDF alike: both leave their failure in `fehler`, and an empty text
    // means there is nothing to report.
    if (!fehler.isEmpty() && wege.fehlerZeigen) wege.fehlerZeigen(fenster, fehler);
}
