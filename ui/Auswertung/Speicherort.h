// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "core/DatumZeit.h"

class QFileDialog;
class QWidget;

// Asks where to save a file of the program's (a CSV export, a chart): a German file dialog that
// opens in the user's documents folder (the home folder when there is none), then in the folder
// chosen last in this run. Empty when the user cancels.
QString SpeicherortWaehlen(QWidget* eltern, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung);

// Where a save dialog opens: `zuletzt` (the folder chosen last for that kind of file in this
// run) while it exists, else the documents folder, else the home folder.
QString SpeicherOrdner(const QString& zuletzt);

// Sets up that dialog without showing it; its file list writes dates as the program does.
void SpeicherortEinrichten(QFileDialog& dialog, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung, const Trenner& trenner = RegionaleTrenner());
