// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>
#include <string>

class QPushButton;
class QWidget;
class Textgitter;

namespace Optionen {

// The button "Feiertage JJJJ eintragen" on the holidays page: it adds the nationwide German
// holidays of the year to the table (column 1, rows 1..20) in the form the day classification
// recognises, skips the days already listed and, when the 20 places run out, says so through
// `hinweis`. The year comes from `jahr` at every click and labelling.
QPushButton* FeiertagsknopfEinrichten(QWidget* seite, Textgitter& tabelle, const std::string& datumTrenner,
                                      std::function<int()> jahr, std::function<void(const QString&)> hinweis);

// Renews the button's caption for the current year (the dialog may stay open across New Year).
void FeiertagsknopfBeschriften(QPushButton* knopf, int jahr);

}  // namespace Optionen
