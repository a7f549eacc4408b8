// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/Fenstersystem.h"
#include "core/Schnittstellen.h"

// Whether the user is inside the AOL client's free area. The client's main window is found by
// its class "AOL Frame25", but X11 lets no program read another program's menu, so the item
// "Freien Bereich verlassen" can never be seen and the answer is always "outside"; the manual
// free-area switch remains for the user.
class AolFreibereich : public FreibereichSonde {
public:
    explicit AolFreibereich(Fenstersystem& fenster) : fenster_(fenster) {}

    bool ImFreienBereich() override;
    bool AendertSichUnangekuendigt() const override { return false; }  // always "outside"

    // The AOL window found at the last question (0 = none).
    FensterHandle AolFenster() const { return aolFenster_; }

private:
    Fenstersystem& fenster_;
    FensterHandle aolFenster_ = kKeinFenster;
};
