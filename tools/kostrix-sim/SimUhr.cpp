// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/kostrix-sim/SimUhr.h"

#include <cstdio>
#include <ctime>


// Turns the stored UTC instant into the local and monotonic readings of a Zeitpunkt, and formats
// instants as local time text.
Zeitpunkt SimUhr::Jetzt() {
    Zeitpunkt p;
    p.lokal = ortszeit_.Lokal(utcMs_);
    p.monotonMs = utcMs_;
    return p;
}

std::string LokalzeitText(int64_t utcMs) {
    int64_t sekunden = utcMs / 1000;
    // Integer division cuts toward zero, so -1 ms would land in second 0; this step takes it to
    // second -1.
    if (utcMs % 1000 < 0) --sekunden;
    const std::time_t t = static_cast<std::time_t>(sekunden);
    std::tm l{};
    localtime_r(&t, &l);
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d %02d:%02d:%02d", l.tm_year + 1900, l.tm_mon + 1, l.tm_mday,
                  l.tm_hour, l.tm_min, l.tm_sec);
    return puffer;
}
