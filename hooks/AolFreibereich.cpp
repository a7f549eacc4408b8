// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/AolFreibereich.h"

#include "core/Titelleiste.h"

bool AolFreibereich::ImFreienBereich() {
    aolFenster_ = fenster_.FensterNachKlasse(kAolFensterKlasse);
    // Without a window there is no menu; with one, its menu cannot be read here. Either way the
    // menu item that marks the free area is not seen.
    return false;
}
