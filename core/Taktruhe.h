// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <limits>

#include "core/Messzustand.h"
#include "core/Schnittstellen.h"

// How long after a tick the following ticks would find nothing to do, so that the window's
// timer may sleep through them instead of waking five times a second for nothing.
//
// With the user's inputs and the line's announcements left aside (they wake the timer in any
// case), a tick can only act when the connection's elapsed time reaches its next second (the
// countdowns, the beep, the units, the display), when the local hour changes (the day's
// classification), when the clock view shows the next second, or while a unit is still owed
// from a stall. Everything else a tick does repeats what the last one did.
struct Ruhelage {
    // The line's state changes only with an announcement: the manual switch, or an interface
    // that the kernel's announcements watch. A modem's carrier has to be read on every tick.
    bool leitungGemeldet = false;
    // The free-area probe can change its answer only with an announcement (or is not asked).
    bool freibereichGemeldet = false;
    // The on-top rule has nothing to do: the window is on top, minimised, or another is open.
    bool vordergrundErledigt = false;
    // The clock as the tick read it (only needed online and in the clock views).
    Zeitpunkt jetzt;
};

inline constexpr int64_t kRuheOhneEnde = std::numeric_limits<int64_t>::max();

// Milliseconds from l.jetzt during which ticks would do nothing; 0: the next tick may act.
int64_t Taktruhe(const Messzustand& z, const Ruhelage& l);
