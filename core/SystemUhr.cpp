// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemUhr.h"

#include <ctime>

TDateTime LokaleZeit(int64_t utcMs) {
    int64_t sekunden = utcMs / 1000;
    int64_t ms = utcMs % 1000;
    if (ms < 0) {
        ms += 1000;
        --sekunden;
    }
    const time_t t = static_cast<time_t>(sekunden);
    struct tm lokal {};
    localtime_r(&t, &lokal);
    return KodiereDatumZeit({lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday},
                            {lokal.tm_hour, lokal.tm_min, lokal.tm_sec, static_cast<int>(ms)});
}

Zeitpunkt SystemUhr::Jetzt() {
    timespec wand{}, lauf{};
    clock_gettime(CLOCK_REALTIME, &wand);
    clock_gettime(CLOCK_BOOTTIME, &lauf);
    Zeitpunkt p;
    p.lokal = LokaleZeit(static_cast<int64_t>(wand.tv_sec) * 1000 + wand.tv_nsec / 1000000);
    p.monotonMs = static_cast<int64_t>(lauf.tv_sec) * 1000 + lauf.tv_nsec / 1000000;
    return p;
}
