#pragma once
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "Druckbild.h"

class QAbstractButton;
class LogbuchEcke;

// The table of both logbook windows. It is addressed like a grid with one fixed row and one
// fixed column: cell (spalte, zeile), row 0 the column titles, column 0 the entry numbers, and
// the last row the totals row "ALLE", drawn in purple. The fixed row and column are the
// table's headers, so they stay in view when the entries are scrolled; the cell (0, 0) is the
// corner above the entry numbers.
class LogbuchTabelle : public QTableWidget {
    Q_OBJECT
public:
    LogbuchTabelle(int spalten, QWidget* parent = nullptr);

    int Zeilen() const;  // including the title row
    int Spalten() const;
    void ZeilenSetzen(int zeilen);  // every cell below the titles becomes empty

    QString Zelle(int spalte, int zeile) const;
    void ZelleSetzen(int spalte, int zeile, const QString& text);

    int SpaltenBreite(int spalte) const;
    void SpaltenBreiteSetzen(int spalte, int breite);

    // Cells of this column can be edited; -1 = none.
    void BearbeitbareSpalteSetzen(int spalte);

    // Which cells may become the current cell; unset = all.
    std::function<bool(int spalte, int zeile)> ZelleWaehlbar;
    bool IstWaehlbar(const QModelIndex& index) const;

    void AktuelleZelleSetzen(int spalte, int zeile);
    int AktuelleSpalte() const;  // -1 when there is none
    int AktuelleZeile() const;

    // Moves the text of an open cell editor into its cell.
    void EditorUebernehmen();

    // The texts and screen widths of all cells, as a printout needs them.
    DruckTabelle Druckbild() const;

protected:
    void updateGeometries() override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void ZeilenKopfFaerben();

    int spalten_;
    int bearbeitbar_ = -1;
    int breite0_ = 45;
    LogbuchEcke* ecke_ = nullptr;
};
