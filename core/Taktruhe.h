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
// from a stall, or when a warning beep is due. Everything else a tick does repeats what the
// last one did.
struct Ruhelage {
    // The line's state changes only with an announcement: the manual switch, an interface that
    // the kernel's announcements watch, or a modem whose driver waits for a change of its lines.
    // Any other modem's carrier has to be read on every tick.
    bool leitungGemeldet = false;
    // The free-area probe can change its answer only with an announcement (or is not asked).
    bool freibereichGemeldet = false;
    // The on-top rule has nothing to do: the window is on top, minimised, or another is open.
    bool vordergrundErledigt = false;
    // The warning beep is wanted (the check mark of WahlSignal).
    bool signalGewuenscht = false;
    // The clock as the tick read it (only needed online and in the clock views).
    Zeitpunkt jetzt;
};

inline constexpr int64_t kRuheOhneEnde = std::numeric_limits<int64_t>::max();

// Milliseconds from l.jetzt during which ticks would do nothing; 0: the next tick may act.
int64_t Taktruhe(const Messzustand& z, const Ruhelage& l);

// The timer's interval, and how the program's timer sleeps after a tick that left `ruheMs` of
// quiet: the number of intervals to the first tick that may act (1 = the very next), woken a
// little early (kTaktVorlaufMs) so that a clock that runs slightly apart from the timer never
// makes it miss that moment. A quiet without end gives kBisGeweckt: the timer sleeps until
// something announces itself (an input, the line, the window manager, a setting of the clock).
inline constexpr int kTaktIntervallMs = 195;
inline constexpr int kTaktVorlaufMs = 5;
inline constexpr int kBisGeweckt = std::numeric_limits<int>::max();
int SchlafTakte(int64_t ruheMs);
