// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "core/DatumZeit.h"
#include "tools/kostrix-sim/Szenario.h"

// The meter's timer interval; the simulated clock moves by exactly this much per tick.
inline constexpr int64_t kTaktMs = 195;

struct SimOptionen {
    std::string verzeichnis;         // holds TARIMET.INI and TARIMET.LOG
    std::optional<Trenner> trenner;  // none: the system's regional settings
};

// Runs a scenario with the real engine and the real storage on the files in the directory.
// Beeps and the final values go to aus, refused writes to fehler (once per distinct text).
// Returns 0, or 1 when any write was refused.
int Simulieren(const Szenario& szenario, const SimOptionen& optionen, std::ostream& aus, std::ostream& fehler);
