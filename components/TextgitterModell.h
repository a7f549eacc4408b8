// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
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
