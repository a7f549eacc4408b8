// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The windows keep the places and sizes their layouts give every control. Where a control's
// text does not fit its box in the fonts at hand, the control's font is made smaller, never the
// box bigger: one rule for labels, check boxes, radio buttons, buttons, group titles and fixed
// explanatory texts.

// Whether the text of `w` shows whole in its box at its present font.
bool TextPasst(const QWidget* w);

// Makes the font of `w` one pixel smaller at a time until its text fits its box, but not below
// `kleinste` pixels. Returns whether it fits now.
bool SchriftEinpassen(QWidget* w, int kleinste = 7);
