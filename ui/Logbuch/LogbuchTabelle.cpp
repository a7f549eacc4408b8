// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Logbuch/LogbuchTabelle.h"

#include <QHeaderView>

namespace {

const QColor kSchwarz(0, 0, 0);
const QColor kLila(128, 0, 128);

}  // namespace

LogbuchTabelle::LogbuchTabelle(int spalten, QWidget* parent) : Textgitter(spalten, 1, true, 17, parent) {
    setObjectName("TabelleLogbuch");

    QFont schrift("Arial");
    schrift.setPixelSize(15);
    setFont(schrift);
    horizontalHeader()->setFont(schrift);
    verticalHeader()->setFont(schrift);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, kSchwarz);
    pal.setColor(QPalette::ButtonText, kSchwarz);
    setPalette(pal);
    Modell().LetzteZeileFarbeSetzen(kLila);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The user may drag the columns wider or narrower; each filling sets them back.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(65 + 1);
    SpaltenBreiteSetzen(0, 45);
    // Tab moves on to the window's next control, not to the next cell.
    TabVerlaesstGitter(true);
    EscapeAnDasFenster(true);
}

void LogbuchTabelle::BearbeitbareSpalteSetzen(int spalte) {
    for (int c = 0; c < Spalten(); ++c) Textgitter::BearbeitbareSpalteSetzen(c, c == spalte && spalte > 0);
}

DruckTabelle LogbuchTabelle::Druckbild() const {
    DruckTabelle d(Zeilen(), Spalten());
    for (int c = 0; c < Spalten(); ++c) d.breiten[static_cast<size_t>(c)] = SpaltenBreite(c);
    for (int r = 0; r < Zeilen(); ++r)
        for (int c = 0; c < Spalten(); ++c) d.ZelleSetzen(c, r, Zelle(c, r).toStdString());
    return d;
}
