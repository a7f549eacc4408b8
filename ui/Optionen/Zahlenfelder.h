// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringView>
#include <QValidator>
#include <cstdint>
#include <optional>

#include "core/Einstellungen.h"

class QAbstractItemView;
class QLineEdit;

namespace Optionen {

// The number fields of the options dialog: what may be typed into them and what they give on
// OK. The ranges are those of the settings table (Einstellungen). Text the program sets (a
// stored value, even one outside the range) is shown and kept as it is; only typing is limited.

// The text of a number field as it is read: blanks around an optional sign and decimal digits.
struct Eingabezahl {
    bool lesbar = false;          // nothing else stands there, and no more digits than 32 bits take
    bool negativ = false;         // a "-" stands before the digits
    std::optional<int64_t> wert;  // the number, when digits follow the sign
};
Eingabezahl EingabeLesen(QStringView text);

// The number in `text` when it is a whole 32-bit decimal number; anything else, empty text and
// a lone sign included, gives `bisher`, as a setting keeps its value when the text is no number.
int32_t ZahlOderBisher(QStringView text, int32_t bisher);

// Whether `text` may stand in a field while the user types: empty, a lone sign ("-" only where
// negative numbers are allowed), or a sign and decimal digits whose number lies in the range,
// with blanks around them; at most `hoechstens` characters when that is above 0. Empty text and
// a lone sign are no number and leave the setting as it was when the dialog is confirmed.
bool Tippbar(QStringView text, Zahlenbereich bereich, int hoechstens = 0);

// Refuses every keystroke that would leave text that is not Tippbar.
class ZahlenGrenze : public QValidator {
    Q_OBJECT
public:
    ZahlenGrenze(Zahlenbereich bereich, int hoechstens, QObject* eltern)
        : QValidator(eltern), bereich_(bereich), hoechstens_(hoechstens) {}
    State validate(QString& text, int&) const override {
        return Tippbar(text, bereich_, hoechstens_) ? Acceptable : Invalid;
    }
    Zahlenbereich Bereich() const { return bereich_; }

private:
    Zahlenbereich bereich_;
    int hoechstens_;
};

// The range of a field that shows its setting `um` higher than it is kept.
constexpr Zahlenbereich Verschoben(Zahlenbereich bereich, int32_t um) {
    return {bereich.kleinste + um, bereich.groesste + um};
}

// A ZahlenGrenze on the field; a length limit the field has already (LaengenGrenze) stays.
void FeldBegrenzen(QLineEdit* feld, Zahlenbereich bereich);

// The cell editors of one column of a grid get a ZahlenGrenze; everything else stays with the
// grid's own delegate.
void ZellenBegrenzen(QAbstractItemView* gitter, int spalte, Zahlenbereich bereich);

}  // namespace Optionen
