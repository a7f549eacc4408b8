// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "core/DatumZeit.h"

class QFileDialog;
class QWidget;

// Asks where to save a file of the program's (a CSV export, a chart, a printout as PDF): a
// German file dialog that opens in SpeicherOrdner(). Empty when the user cancels; otherwise
// the folder of the chosen file is remembered.
QString SpeicherortWaehlen(QWidget* eltern, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung);

// Where every save dialog of the program opens: the folder the last file of this run was saved
// in (by any of them) while it exists, else the user's documents folder, else the home folder.
QString SpeicherOrdner();
// Remembers the folder of `datei` for the next save dialog.
void SpeicherOrdnerMerken(const QString& datei);

// Sets up that dialog without showing it; German texts throughout (the platform's own dialog
// texts are English when no Qt translation is installed), and its file list writes dates as
// the program does.
void SpeicherortEinrichten(QFileDialog& dialog, const QString& titel, const QString& dateiname, const QString& filter,
                           const QString& endung, const Trenner& trenner = RegionaleTrenner());
