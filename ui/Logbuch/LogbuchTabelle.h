// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "core/Druckbild.h"
#include "components/Textgitter.h"

// The table of both logbook windows: a string grid whose fixed row and fixed column are
// headers, so they stay in view when the entries are scrolled; row 0 the column titles,
// column 0 the entry numbers, and the last row the totals row "ALLE", drawn in purple.
class LogbuchTabelle : public Textgitter {
    Q_OBJECT
public:
    explicit LogbuchTabelle(int spalten, QWidget* parent = nullptr);

    // Cells of this column can be edited; -1 = none.
    void BearbeitbareSpalteSetzen(int spalte);

    // The texts and screen widths of all cells, as a printout needs them.
    DruckTabelle Druckbild() const;
};
