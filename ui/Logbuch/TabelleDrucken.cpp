// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/TabelleDrucken.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "core/DatumZeit.h"
#include "ui/Auswertung/DateiDatumModell.h"
#include "ui/Auswertung/Speicherort.h"
#include "ui/Logbuch/LogbuchTabelle.h"
#include "ui/Logbuch/Rueckfragen.h"

QtDruckflaeche::QtDruckflaeche(QPrinter& drucker) : drucker_(drucker), schrift_("Arial") {
    schrift_.setPointSize(10);
}

QtDruckflaeche::~QtDruckflaeche() {
    if (maler_.isActive()) maler_.end();
}

void QtDruckflaeche::AusrichtungSetzen(Ausrichtung a) {
    const auto ziel = a == Ausrichtung::Querformat ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!drucker_.setPageOrientation(ziel))
        throw DruckFehler("Die Ausrichtung des Druckers kann nicht geändert werden.");
}

void QtDruckflaeche::Beginnen() {
    if (!maler_.begin(&drucker_)) {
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
    SchriftAnwenden();
}

void QtDruckflaeche::NeueSeite() {
    if (!drucker_.newPage()) throw DruckFehler("Der Drucker kann keine neue Seite beginnen.");
}

void QtDruckflaeche::Beenden() {
    if (!maler_.end()) throw DruckFehler("Der Druckauftrag kann nicht abgeschlossen werden.");
}

int QtDruckflaeche::SeitenHoehe() { return drucker_.height(); }

int QtDruckflaeche::SeitenBreite() { return drucker_.width(); }

int QtDruckflaeche::SchriftGroesse() { return schrift_.pointSize(); }

void QtDruckflaeche::SchriftGroesseSetzen(int punkte) {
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
    const QFontMetrics m(schrift_, &drucker_);
    maler_.drawText(x, y + m.ascent(), QString::fromStdString(text));
}

int QtDruckflaeche::TextBreite(const std::string& text) {
    return QFontMetrics(schrift_, &drucker_).horizontalAdvance(QString::fromStdString(text));
}

int QtDruckflaeche::TextHoehe(const std::string&) { return QFontMetrics(schrift_, &drucker_).height(); }

void QtDruckflaeche::Linie(int x1, int y1, int x2, int y2) { maler_.drawLine(x1, y1, x2, y2); }

QString AufDruckerAusgeben(QPrinter& drucker, const QString& titel, const DruckTabelle& tabelle,
                           const QString& fusszeile) {
    QtDruckflaeche flaeche(drucker);
    try {
        ::TabelleDrucken(flaeche, titel.toStdString(), tabelle, fusszeile.toStdString());
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

namespace {

// The folder of the last PDF saved in this run; empty until then.
QString& LetzterPdfOrdner() {
    static QString ordner;
    return ordner;
}

}  // namespace

QString PdfOrdner() { return SpeicherOrdner(LetzterPdfOrdner()); }

void PdfOrdnerMerken(const QString& datei) { LetzterPdfOrdner() = QFileInfo(datei).absolutePath(); }

void PdfDialogEinrichten(QFileDialog& dialog, const Trenner& trenner) {
    // Qt's own dialog: only its labels can be given German texts.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new DateiDatumModell(trenner, &dialog));
    dialog.setWindowTitle(QString::fromUtf8("Ausdruck als PDF-Datei speichern"));
    dialog.setNameFilter(QString::fromUtf8("PDF-Dateien (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("pdf");
    dialog.setLabelText(QFileDialog::LookIn, QString::fromUtf8("Speichern in:"));
    dialog.setLabelText(QFileDialog::FileName, QString::fromUtf8("Datei&name:"));
    dialog.setLabelText(QFileDialog::FileType, QString::fromUtf8("Datei&typ:"));
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("&Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Abbruch"));
    // A label shows its "&" as a shortcut mark only when it has a partner to jump to; Qt gives
    // the file-type label none, so it would show the "&" itself.
    auto* typ = dialog.findChild<QLabel*>("fileTypeLabel");
    auto* typen = dialog.findChild<QComboBox*>("fileTypeCombo");
    if (typ && typen) typ->setBuddy(typen);
    dialog.setDirectory(PdfOrdner());
    dialog.selectFile("Logbuch.pdf");
}

DruckWege DruckWege::Standard() {
    DruckWege w;
    w.druckerNamen = [] { return QPrinterInfo::availablePrinterNames(); };
    w.pdfAnbieten = [](QWidget* fenster) {
        QMessageBox box(QMessageBox::Warning, "Drucken",
                        "Es ist kein Drucker eingerichtet.\n"
                        "Soll der Ausdruck stattdessen als PDF-Datei gespeichert werden?",
                        QMessageBox::NoButton, fenster);
        QPushButton* ja = box.addButton("&Ja", QMessageBox::YesRole);
        QPushButton* nein = box.addButton("&Nein", QMessageBox::NoRole);
        box.setDefaultButton(ja);
        box.setEscapeButton(nein);
        box.exec();
        return box.clickedButton() == ja;
    };
    w.pdfDateiWaehlen = [](QWidget* fenster) {
        QFileDialog dialog(fenster);
        PdfDialogEinrichten(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        PdfOrdnerMerken(dialog.selectedFiles().first());
        return dialog.selectedFiles().first();
    };
    w.fehlerZeigen = [](QWidget* fenster, const QString& text) { StandardFehlerZeigen(fenster, text); };
    return w;
}

void TabelleDrucken(QWidget* fenster, const QString& titel, LogbuchTabelle& tabelle, const Trenner& trenner,
                    Uhr& uhr, const DruckWege& wege) {
    // What is printed is what the window shows, including a note still being typed.
    tabelle.EditorUebernehmen();
    const DruckTabelle bild = tabelle.Druckbild();

    QPrinter drucker(QPrinter::HighResolution);
    const QStringList namen = wege.druckerNamen ? wege.druckerNamen() : QStringList();
    if (namen.isEmpty()) {
        if (!wege.pdfAnbieten || !wege.pdfAnbieten(fenster)) return;
        const QString datei = wege.pdfDateiWaehlen ? wege.pdfDateiWaehlen(fenster) : QString();
        if (datei.isEmpty()) return;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
    } else {
        QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull() || !namen.contains(standard.printerName()))
            standard = QPrinterInfo::printerInfo(namen.first());
        drucker.setPrinterName(standard.printerName());
    }
    drucker.setResolution(kDruckAufloesung);
    drucker.setDocName(titel);  // how the job is listed in the printer's queue

    const std::string jetzt =
        DatumZeitText(uhr.Jetzt().lokal, "dd/mm/yyyy hh:mm:ss", trenner);
    QString fehler;
    {
        Sanduhr sanduhr;
        fehler = AufDruckerAusgeben(drucker, titel, bild, QString::fromStdString(DruckFusszeile(jetzt)));
    }
    if (!fehler.isEmpty() && wege.fehlerZeigen) wege.fehlerZeigen(fenster, fehler);
}
