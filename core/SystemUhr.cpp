// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SystemUhr.h"

#include <ctime>

// Supplies the machine's time: wall-clock instants go through Ortszeit to become local day counts,
// while elapsed time bypasses the time zone.
TDateTime LokaleZeit(int64_t utcMs) { return Ortszeit().Lokal(utcMs); }

Zeitpunkt SystemUhr::Jetzt() {
    timespec wand{}, lauf{};
    clock_gettime(CLOCK_REALTIME, &wand);
    clock_gettime(CLOCK_BOOTTIME, &lauf);
    Zeitpunkt p;
    // Nanoseconds are cut to whole milliseconds.
    p.lokal = ortszeit_.Lokal(static_cast<int64_t>(wand.tv_sec) * 1000 + wand.tv_nsec / 1000000);
    p.monotonMs = static_cast<int64_t>(lauf.tv_sec) * 1000 + lauf.tv_nsec / 1000000;
    return p;
}
