// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Formate.h"

#include <cstdio>
#include <cstdlib>

// A negative number keeps its digits and puts the sign in front, as the pattern does: -5 -> "-000005".
std::string ZahlText(int32_t zahl, int stellen) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.*d", stellen, zahl);
    return puffer;
}

std::string PfennigText(int32_t pfennig) {
    const int32_t dm = pfennig / 100;                     // truncated toward zero
    const int32_t rest = std::abs(pfennig - dm * 100);
    const std::string mark = ZahlText(std::abs(dm), 4);
    return (pfennig < 0 ? "-" + mark : mark) + "," + ZahlText(rest, 2);
}

std::string ZeitText(int32_t sekunden) {
    // Widened so that the split stays exact for every 32-bit value, negative ones included.
    const int64_t s = sekunden;
    const int64_t stunden = s / 3600;
    const int64_t rest = std::llabs(s - stunden * 3600);
    const int64_t minuten = rest / 60;
    char puffer[48];
    std::snprintf(puffer, sizeof puffer, "%s%02lld:%02lld:%02lld", (s < 0 && stunden == 0) ? "-" : "",
                  static_cast<long long>(stunden), static_cast<long long>(minuten),
                  static_cast<long long>(rest - minuten * 60));
    return puffer;
}
