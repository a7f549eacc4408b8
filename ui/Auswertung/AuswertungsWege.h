// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>

class QWidget;
class TfrmDiagramm;

// Where the logbook windows send the user for an export, the archive folder and the chart.
// The windows go through these functions so that a test can stand in for the user.
struct AuswertungsWege {
    // The file to export to, `vorschlag` as the suggested name; empty when cancelled.
    std::function<QString(QWidget*, const QString& vorschlag)> exportZiel;
    // Opens a folder in the desktop's file manager; false when none took it.
    std::function<bool(const QString& ordner)> ordnerOeffnen;
    // Shows the chart window modally.
    std::function<void(TfrmDiagramm&)> diagrammZeigen;

    static AuswertungsWege Standard();
};
