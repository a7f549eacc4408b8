// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <string>

class QLabel;
class QWidget;
class Textgitter;

// The hints the main window gives at start without a box, shown again in the options dialog
// beside the setting concerned for as long as they hold. Each is a small label in a strip of the
// page that no other control uses, set smaller where its text needs it.
namespace Optionen {

// Below the tariff grid: shown while every cell of the three tariff columns reads 0 seconds.
QLabel* TarifHinweisEinrichten(QWidget* seite, Textgitter& tarife);

// Below the port choice; hidden until KonsolenHinweisSetzen shows it.
QLabel* KonsolenHinweisEinrichten(QWidget* seite);

// Shows the hint for `geraet` (the chosen port's device, `port` its name as the page shows it)
// when `konsole`, hides it otherwise.
void KonsolenHinweisSetzen(QLabel* hinweis, bool konsole, const QString& port, const std::string& geraet);

// Whether every tariff cell (columns 1 to 3, rows 1 to 24) reads as the number 0.
bool AlleTarifeNull(const Textgitter& tarife);

}  // namespace Optionen
