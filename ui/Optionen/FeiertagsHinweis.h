// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

class QWidget;
class Textgitter;

namespace Optionen {

// Puts the hint on the holidays page that says in which form an entry is recognised, and marks
// in red every entry of the table that would never be recognised, as soon as it is shown or
// typed. Column 1 of the table holds the entries; `datumTrenner` must outlive the table.
void FeiertagsHinweisEinrichten(QWidget* seite, Textgitter& tabelle, const std::string& datumTrenner);

}  // namespace Optionen
