// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Auswertung/AuswertungsWege.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/Auswertung/Speicherort.h"
#include "ui/Auswertung/TfrmDiagramm.h"

// Fills the three functions with the real thing: the save dialog for CSV files, the desktop's
// handler for a local folder, and exec(), which returns once the chart window is closed.
AuswertungsWege AuswertungsWege::Standard() {
    AuswertungsWege w;
    w.exportZiel = [](QWidget* eltern, const QString& vorschlag) {
        return SpeicherortWaehlen(eltern, "Logbuch exportieren", vorschlag, "CSV-Dateien (*.csv)", "csv");
    };
    w.ordnerOeffnen = [](const QString& ordner) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ordner)); };
    w.diagrammZeigen = [](TfrmDiagramm& d) { d.exec(); };
    return w;
}
