// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TextgitterModell.h"

#include <algorithm>

// The count is clamped first, and both vectors are sized from the member spalten_ rather than from
// the parameter. That works because the header declares spalten_ before them, so it is initialised
// first; keep that order. zellen_ starts with one row of empty titles, which matches zeilen_ = 1.
TextgitterModell::TextgitterModell(int spalten, bool kopfspalte, QObject* eltern)
    : QAbstractTableModel(eltern),
      spalten_(spalten < 1 ? 1 : spalten),
      kopfspalte_(kopfspalte),
      zellen_(static_cast<size_t>(spalten_)),
      bearbeitbar_(static_cast<size_t>(spalten_), false) {}

// Batches may nest: stapel_ counts those alive, and ZelleSetzen stays silent while it is above
// zero.
TextgitterModell::Stapel::Stapel(TextgitterModell& m) : m_(m) { ++m_.stapel_; }

// Only the end of the outermost batch reports. It names the whole table and both headers, since
// nobody noted which cells were set.
TextgitterModell::Stapel::~Stapel() {
    if (--m_.stapel_ > 0 || m_.zeilen_ < 1) return;
    // With just the title row there is no cell for an index to point at, so only the titles are
    // announced.
    if (m_.rowCount() > 0 && m_.columnCount() > 0)
        emit m_.dataChanged(m_.index(0, 0), m_.index(m_.rowCount() - 1, m_.columnCount() - 1));
    emit m_.headerDataChanged(Qt::Horizontal, 0, m_.columnCount() - 1);
    if (m_.rowCount() > 0) emit m_.headerDataChanged(Qt::Vertical, 0, m_.rowCount() - 1);
}

void TextgitterModell::ZeilenSetzen(int zeilen) {
    if (zeilen < 1) zeilen = 1;
    beginResetModel();
    zeilen_ = zeilen;
    // The titles stay; every other cell becomes empty.
    std::vector<QString> titel(zellen_.begin(), zellen_.begin() + spalten_);
    // Cells lie row by row, so the titles are the first spalten_ entries. They were copied out
    // beforehand because assign overwrites the whole vector, and they go back to the same places.
    zellen_.assign(static_cast<size_t>(zeilen) * static_cast<size_t>(spalten_), QString());
    std::move(titel.begin(), titel.end(), zellen_.begin());
    endResetModel();
}

QString TextgitterModell::Zelle(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= spalten_ || zeile < 0 || zeile >= zeilen_) return {};
    return Text(spalte, zeile);
}

// Coordinates outside the grid are ignored. An unchanged text returns before any signal, so
// writing a value again causes no repaint.
void TextgitterModell::ZelleSetzen(int spalte, int zeile, const QString& text) {
    if (spalte < 0 || spalte >= spalten_ || zeile < 0 || zeile >= zeilen_) return;
    QString& zelle = zellen_[static_cast<size_t>(zeile * spalten_ + spalte)];
    if (zelle == text) return;
    zelle = text;
    if (stapel_ > 0) return;
    // Grid coordinates become model coordinates here: the title row is not a model row, and a
    // header column is not a model column. With a header column, grid cell (3, 5) is announced as
    // model row 4, column 2; without one, as row 4, column 3.
    const int off = kopfspalte_ ? 1 : 0;
    if (zeile == 0) {
        emit headerDataChanged(Qt::Horizontal, spalte - off, spalte - off);
    } else if (kopfspalte_ && spalte == 0) {
        emit headerDataChanged(Qt::Vertical, zeile - 1, zeile - 1);
    } else {
        const QModelIndex i = index(zeile - 1, spalte - off);
        emit dataChanged(i, i);
    }
}

void TextgitterModell::BearbeitbarSetzen(int spalte, bool bearbeitbar) {
    if (spalte < 0 || spalte >= spalten_) return;
    bearbeitbar_[static_cast<size_t>(spalte)] = bearbeitbar;
}

bool TextgitterModell::Bearbeitbar(int spalte) const {
    return spalte >= 0 && spalte < spalten_ && bearbeitbar_[static_cast<size_t>(spalte)];
}

void TextgitterModell::LetzteZeileFarbeSetzen(const QColor& farbe) { letzteFarbe_ = farbe; }

// Cells that live in a header have no index and give an invalid one. Coordinates beyond the grid
// do too, because index() checks them against rowCount and columnCount.
QModelIndex TextgitterModell::IndexVon(int spalte, int zeile) const {
    const int off = kopfspalte_ ? 1 : 0;
    if (zeile < 1 || spalte < off) return {};
    return index(zeile - 1, spalte - off);
}

// A valid parent has no rows, as a table model has no tree below its cells. The title row is not
// counted.
int TextgitterModell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : zeilen_ - 1; }

int TextgitterModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : spalten_ - (kopfspalte_ ? 1 : 0);
}

// The test for zeile > 0 keeps the colour off the titles when the title row is also the last row.
QVariant TextgitterModell::Farbe(int zeile) const {
    if (letzteFarbe_.isValid() && zeile == zeilen_ - 1 && zeile > 0) return letzteFarbe_;
    return {};
}

QVariant TextgitterModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid()) return {};
    const int spalte = SpalteVon(index), zeile = ZeileVon(index);
    switch (rolle) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Text(spalte, zeile);
        case Qt::ForegroundRole:
            // The cell's own colour wins over that of the last row; an invalid one falls through
            // to it.
            if (ZellenFarbe) {
                const QColor eigene = ZellenFarbe(spalte, zeile, Text(spalte, zeile));
                if (eigene.isValid()) return eigene;
            }
            return Farbe(zeile);
        case Qt::ToolTipRole:
            if (ZellenHinweis) {
                const QString hinweis = ZellenHinweis(spalte, zeile, Text(spalte, zeile));
                if (!hinweis.isEmpty()) return hinweis;
            }
            return {};
        case Qt::BackgroundRole:
            if (!kopfspalte_ && spalte == 0 && festHintergrund_.isValid()) return festHintergrund_;
            return {};
        default:
            return {};
    }
}

// Goes through ZelleSetzen, which stores the text and sends the signal. True means the edit was
// accepted, even if the text was the same.
bool TextgitterModell::setData(const QModelIndex& index, const QVariant& wert, int rolle) {
    if (!index.isValid() || rolle != Qt::EditRole) return false;
    ZelleSetzen(SpalteVon(index), ZeileVon(index), wert.toString());
    return true;
}

QVariant TextgitterModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    const int off = kopfspalte_ ? 1 : 0;
    if (richtung == Qt::Horizontal) {
        // Section 0 is grid column 1 when the fixed column is the vertical header. Zelle checks
        // the range, so a section outside the grid yields an empty text.
        if (rolle == Qt::DisplayRole) return Zelle(abschnitt + off, 0);
        return {};
    }
    if (rolle == Qt::DisplayRole) return kopfspalte_ ? Zelle(0, abschnitt + 1) : QVariant();
    if (rolle == Qt::ForegroundRole) return Farbe(abschnitt + 1);
    return {};
}

Qt::ItemFlags TextgitterModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int spalte = SpalteVon(index);
    // A fixed column shown as ordinary cells can be neither selected nor edited, even if
    // BearbeitbarSetzen was called for it.
    if (!kopfspalte_ && spalte == 0) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (Bearbeitbar(spalte)) f |= Qt::ItemIsEditable;
    return f;
}
