// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QGroupBox>
#include <QStringList>
#include <QValidator>
#include <vector>

#include "components/Textgitter.h"

class QButtonGroup;
class QRadioButton;

namespace Optionen {

// A framed group of radio buttons laid out in columns (column by column, like a radio group of
// the old form designer), selected by index.
class RadioGruppe : public QGroupBox {
    Q_OBJECT
public:
    RadioGruppe(const QString& titel, const QStringList& eintraege, int spalten, QWidget* eltern);

    int Anzahl() const { return static_cast<int>(knoepfe_.size()); }
    QRadioButton* Knopf(int index) const { return knoepfe_.at(static_cast<size_t>(index)); }

    // -1 when nothing is selected.
    int ItemIndex() const;
    // Clamped to -1 .. Anzahl() - 1; -1 selects nothing.
    void SetItemIndex(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Anordnen();

    std::vector<QRadioButton*> knoepfe_;
    QButtonGroup* gruppe_;
    int spalten_;
};

// The dialog's string grids: one fixed row and one fixed column of read-only cells in the
// button-face colour, every other cell aqua and edited in place; a vertical scroll bar when
// the rows do not fit.
Textgitter* GitterBauen(int spalten, int zeilen, int zeilenHoehe, QWidget* eltern);

// Limits what the user types to `hoechstens` characters, like a maximum length, but leaves
// text set by the program whole: a stored value of three digits must not lose its last digit
// just because the dialog showed it.
class LaengenGrenze : public QValidator {
    Q_OBJECT
public:
    LaengenGrenze(int hoechstens, QObject* eltern) : QValidator(eltern), hoechstens_(hoechstens) {}
    State validate(QString& text, int&) const override {
        return text.size() <= hoechstens_ ? Acceptable : Invalid;
    }
    int Hoechstens() const { return hoechstens_; }

private:
    int hoechstens_;
};

}  // namespace Optionen
