// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QWidget;

// Asks where to save a file of the program's (a CSV export, a chart): a German file dialog that
// opens in the user's documents folder, then in the folder chosen last in this run. Empty when
// the user cancels.
QString SpeicherortWaehlen(QWidget* eltern, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung);
