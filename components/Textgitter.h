// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

// The texts of a string grid with one fixed row and one fixed column, addressed as
// (spalte, zeile) with row 0 the column titles and column 0 the fixed column. The fixed row is
// the view's horizontal header. The fixed column is either the vertical header (so it stays in
// view when the grid scrolls sideways) or a column of read-only cells in the button-face colour.
// Colours come from here too: a row may be given its own text colour (the totals row), on the
// cells and on its fixed cell alike.
class TextgitterModell : public QAbstractTableModel {
    Q_OBJECT
public:
    TextgitterModell(int spalten, bool kopfspalte, QObject* eltern = nullptr);

    int Zeilen() const { return zeilen_; }  // including the title row
    int Spalten() const { return spalten_; }
    bool Kopfspalte() const { return kopfspalte_; }

    // The grid gets `zeilen` rows, every cell below the titles empty; the views start afresh.
    void ZeilenSetzen(int zeilen);
    QString Zelle(int spalte, int zeile) const;
    void ZelleSetzen(int spalte, int zeile, const QString& text);

    void BearbeitbarSetzen(int spalte, bool bearbeitbar);
    bool Bearbeitbar(int spalte) const;

    // Text colour of the last row; invalid = the usual one.
    void LetzteZeileFarbeSetzen(const QColor& farbe);
    // Background of the fixed column's cells when it is not the vertical header.
    void FesteSpalteHintergrundSetzen(const QColor& farbe) { festHintergrund_ = farbe; }
    // A cell's own text colour and tooltip, from its text (a holiday that is never recognised);
    // an invalid colour or an empty text leaves the usual one.
    std::function<QColor(int spalte, int zeile, const QString& text)> ZellenFarbe;
    std::function<QString(int spalte, int zeile, const QString& text)> ZellenHinweis;

    // Where a grid cell lies in the model and back (row 0 and, as header, column 0 lie outside).
    QModelIndex IndexVon(int spalte, int zeile) const;
    int SpalteVon(const QModelIndex& i) const { return i.column() + (kopfspalte_ ? 1 : 0); }
    int ZeileVon(const QModelIndex& i) const { return i.row() + 1; }

    // While it lives, set cells are not announced one by one; its end shows them all at once.
    class Stapel {
    public:
        explicit Stapel(TextgitterModell& m);
        ~Stapel();
        Stapel(const Stapel&) = delete;
        Stapel& operator=(const Stapel&) = delete;

    private:
        TextgitterModell& m_;
    };

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle) override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant Farbe(int zeile) const;
    const QString& Text(int spalte, int zeile) const { return zellen_[static_cast<size_t>(zeile * spalten_ + spalte)]; }

    int spalten_;
    int zeilen_ = 1;
    bool kopfspalte_;
    int stapel_ = 0;
    std::vector<QString> zellen_;  // row by row, the title row first
    std::vector<bool> bearbeitbar_;
    QColor letzteFarbe_;
    QColor festHintergrund_;
};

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
