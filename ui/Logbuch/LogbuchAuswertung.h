// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <string>

#include "ui/Auswertung/AuswertungsWege.h"
#include "ui/Logbuch/Rueckfragen.h"

class QFont;
class QPushButton;
class QWidget;

// What both logbook windows share of the export: the button and the writing of the file.

// A small button of the export row ("Exportieren...", "Archiv...", "Diagramm...").
QPushButton* AuswertungsKnopf(QWidget* eltern, const QString& name, const QString& text);

// Asks for the file (suggesting `vorschlag`) and writes `csv` to it as one atomic file; a
// refused write shows the standard error box. False when cancelled or refused.
bool CsvExportieren(QWidget* fenster, const std::string& csv, const QString& vorschlag, const AuswertungsWege& wege,
                    const Rueckfragen& fragen);

// A file name made of a logbook's name: characters a folder cannot hold become "_".
QString DateinameAus(const QString& name);
