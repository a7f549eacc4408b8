// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

#include "components/TextgitterModell.h"

class TextgitterEcke;

// A string grid on a TextgitterModell: only the rows in view are drawn, and cells are edited in
// place by an editor that hands every keystroke to its cell at once, so the cell always holds
// what the editor shows. Widths and heights are those of the cells without the grid line.
class Textgitter : public QTableView {
    Q_OBJECT
public:
    Textgitter(int spalten, int zeilen, bool kopfspalte, int zeilenHoehe, QWidget* eltern = nullptr);

    TextgitterModell& Modell() const { return *modell_; }

    int Zeilen() const { return modell_->Zeilen(); }
    int Spalten() const { return modell_->Spalten(); }
    void ZeilenSetzen(int zeilen) { modell_->ZeilenSetzen(zeilen); }
    QString Zelle(int spalte, int zeile) const { return modell_->Zelle(spalte, zeile); }
    void ZelleSetzen(int spalte, int zeile, const QString& text) { modell_->ZelleSetzen(spalte, zeile, text); }

    int SpaltenBreite(int spalte) const;
    void SpaltenBreiteSetzen(int spalte, int breite);
    int ZeilenHoehe() const;

    // Cells of these columns can be edited; the editor opens on the cell the user goes to.
    void BearbeitbareSpalteSetzen(int spalte, bool bearbeitbar = true);

    // Which cells may become the current cell; unset = all.
    std::function<bool(int spalte, int zeile)> ZelleWaehlbar;
    bool IstWaehlbar(const QModelIndex& index) const;

    void AktuelleZelleSetzen(int spalte, int zeile);
    int AktuelleSpalte() const;  // -1 when there is none
    int AktuelleZeile() const;

    // Whether a cell editor is open; moves its text into its cell; closes it.
    bool EditorOffen() const { return state() == QAbstractItemView::EditingState; }
    void EditorUebernehmen();
    void EditorSchliessen();

    // Leaves the widths as they are and takes the largest pixel size of the font, up to
    // `groesste`, at which every title and text fits its column.
    void SchriftEinpassen(int groesste);
    // What column `spalte` needs for its widest title or text, the cell's margins included.
    int NoetigeBreite(int spalte) const;
    int TitelBreite(int spalte) const;  // the title in row 0
    int TextBreite(int spalte) const;   // the widest text below it
    // The room a cell or a title leaves beside its text.
    int ZellenRand() const;
    int KopfRand() const;

    // Tab leaves the grid for the window's next control instead of going from cell to cell.
    void TabVerlaesstGitter(bool ja);
    // Escape in a cell editor keeps the text and goes on to the window (which may then close).
    void EscapeAnDasFenster(bool ja) { escapeAnFenster_ = ja; }
    bool EscapeGehtAnDasFenster() const { return escapeAnFenster_; }

protected:
    void updateGeometries() override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    TextgitterModell* modell_;
    TextgitterEcke* ecke_ = nullptr;
    bool tabVerlaesst_ = false;
    bool escapeAnFenster_ = false;
};
