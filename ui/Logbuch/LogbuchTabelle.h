// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QString>
#include <functional>
#include <string>

#include "core/Druckbild.h"
#include "core/Zaehler.h"
#include "components/Textgitter.h"

// The texts of one row in the nine columns both logbook tables share; the three money columns
// get " DM" appended when the row is set.
struct LogbuchWerte {
    std::string Eintrag, Start, Ende, Dauer, Einheiten, Telefonkosten, Onlinezeit, Onlinekosten, Gesamtkosten;
};

// The counters' columns of a row: durations as "hh:mm:ss", units as "000000", money as
// "0000,00"; the entry, start and stop are left empty.
LogbuchWerte ZaehlerWerte(const TZaehler& z);

// The table of both logbook windows: a string grid whose fixed row and fixed column are
// headers, so they stay in view when the entries are scrolled; row 0 the column titles,
// column 0 the entry numbers, and the last row the totals row "ALLE", drawn in purple.
// The first nine columns are those of the general logbook; a tenth holds the notes of a
// private logbook.
class LogbuchTabelle : public Textgitter {
    Q_OBJECT
public:
    static constexpr int kBemerkungen = 9;  // the column of the notes

    explicit LogbuchTabelle(int spalten, QWidget* parent = nullptr);

    // Cells of this column can be edited; -1 = none.
    void BearbeitbareSpalteSetzen(int spalte);

    // Fills the table with `n` entries: the titles in row 0, every column at its designed width
    // (which undoes a width the user dragged), the entries in rows 1..n, row n + 1 empty, and
    // the totals row "ALLE" in row n + 2, whose start and stop are those of the first and the
    // last entry. `summen` is asked after all entries. Then the font is fitted.
    void Fuellen(int n, const std::function<LogbuchWerte(int zeile)>& eintrag,
                 const std::function<LogbuchWerte()>& summen);

    // The columns keep their designed widths at every size of the window; the font of the whole
    // table (titles, entry numbers and cells) becomes as much smaller than 15 pixels as it must
    // for every title and every text to show whole. Only the notes may be cut, as a note is
    // longer than its column is wide.
    void SchriftVerkleinern();
    const QFont& Schrift() const { return font(); }

    // The texts and screen widths of all cells, as a printout needs them.
    DruckTabelle Druckbild() const;

private:
    void WerteSetzen(int zeile, const LogbuchWerte& w);
    void SchriftSetzen(const QFont& f);
    bool AllesPasst() const;
};
