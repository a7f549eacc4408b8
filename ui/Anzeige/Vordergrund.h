// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Restores a window from its icon, raises it and gives it the focus: what a task bar does when
// the user clicks the window's button there.
void FensterNachVorne(QWidget& fenster);
