// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringView>
#include <QValidator>
#include <cstdint>
#include <limits>

class QAbstractItemView;
class QWidget;

namespace Optionen {

// What a number typed into the options dialog may be: what its setting holds. Text the
// program sets (a stored value, even one outside the range) is shown and kept as it is; only
// typing is limited.
struct Zahlenbereich {
    int32_t kleinste;
    int32_t groesste;
};
inline constexpr Zahlenbereich kGanzzahl{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
inline constexpr Zahlenbereich kNichtNegativ{0, std::numeric_limits<int32_t>::max()};  // prices, unit lengths
inline constexpr Zahlenbereich kTarifzelle{0, std::numeric_limits<int16_t>::max()};   // a unit length in 16 bits
inline constexpr Zahlenbereich kAbrechnungstag{0, 31};                                 // 0 = no reminder
inline constexpr Zahlenbereich kAbrechnungsmonat{1, 13};  // shown one higher than kept; 13 after a December clearing

// Whether `text` may stand in a field while the user types: empty, a lone sign ("-" only where
// negative numbers are allowed), or a sign and decimal digits whose number lies in the range,
// with blanks around them; at most `hoechstens` characters when that is above 0. Empty text and a lone sign are no number
// and leave the setting as it was when the dialog is confirmed.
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

// The cell editors of one column of a grid get a ZahlenGrenze; everything else stays with the
// grid's own delegate.
void ZellenBegrenzen(QAbstractItemView* gitter, int spalte, Zahlenbereich bereich);

// The limits of every numeric field and of the tariff cells of the options dialog, found by
// their object names.
void OptionenEingabenBegrenzen(QWidget* dialog);

}  // namespace Optionen
