// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "core/DatumZeit.h"
#include "core/Druckbild.h"
#include "core/Schnittstellen.h"

class QFileDialog;
class QPrinter;
class QWidget;
class LogbuchTabelle;

// The drawing surface of a QPrinter: measures and draws in the printer's device units. The
// printer font is Arial 10 points; only the title is drawn larger.
class QtDruckflaeche : public Zeichenflaeche {
public:
    explicit QtDruckflaeche(QPrinter& drucker);
    ~QtDruckflaeche() override;

    void AusrichtungSetzen(Ausrichtung a) override;
    void Beginnen() override;
    void NeueSeite() override;
    void Beenden() override;
    int SeitenHoehe() override;
    int SeitenBreite() override;
    int SchriftGroesse() override;
    void SchriftGroesseSetzen(int punkte) override;
    void FettSetzen(bool fett) override;
    void TextAusgeben(int x, int y, const std::string& text) override;
    int TextBreite(const std::string& text) override;
    int TextHoehe(const std::string& text) override;
    void Linie(int x1, int y1, int x2, int y2) override;

private:
    void SchriftAnwenden();

    QPrinter& drucker_;
    QPainter maler_;
    QFont schrift_;
};

// How a printout reaches paper. The standard ways ask the system for its printers and the user
// for a PDF file when there is none; a test replaces them.
struct DruckWege {
    std::function<QStringList()> druckerNamen;
    std::function<bool(QWidget*)> pdfAnbieten;        // no printer: save as a PDF file instead? ("&Ja"/"&Nein")
    std::function<QString(QWidget*)> pdfDateiWaehlen;  // "" when the user cancels
    std::function<void(QWidget*, const QString&)> fehlerZeigen;

    static DruckWege Standard();
};

// Sets up the dialog in which the user names the PDF file: the program's save dialog
// (Speicherort) with the printout's title, name and filter.
void PdfDialogEinrichten(QFileDialog& dialog, const Trenner& trenner = RegionaleTrenner());

// What a printout of `tabelle` needs of it: the texts and column widths it shows, and the width
// of kMesstext in the smallest of its fonts (titles, cells, entry numbers), so that a text in
// any of them takes no more of its column on paper than on the screen.
DruckTabelle DruckVorlage(const LogbuchTabelle& tabelle);

// Prints the table as it stands on the screen, with the title on top and the time of printing
// (read from `uhr`) in the footer, on the system's default printer (or, with no printer
// installed and the user's consent, into a PDF file). Shows the hourglass meanwhile; a failure
// is shown in an error box. The footer's date and time use the given separators, as the
// table's dates do.
void TabelleDrucken(QWidget* fenster, const QString& titel, LogbuchTabelle& tabelle, const Trenner& trenner,
                    Uhr& uhr, const DruckWege& wege = DruckWege::Standard());

// Device units per inch of every printout, whatever the printer's own resolution: the fixed
// distances of the page layout are meant in these.
inline constexpr int kDruckAufloesung = 300;

// The printout on a printer set up by the caller; returns the error text, or "" when it
// succeeded. The printer is left in portrait orientation.
QString AufDruckerAusgeben(QPrinter& drucker, const QString& titel, const DruckTabelle& tabelle,
                           const QString& fusszeile);
