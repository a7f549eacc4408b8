// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Ortszeit.h"

#include <ctime>

// Splits the instant into second and milliseconds, and reuses the cached local day and time while
// the second stays the same.
TDateTime Ortszeit::Lokal(int64_t utcMs) {
    int64_t sekunde = utcMs / 1000;
    int64_t ms = utcMs % 1000;
    // Division truncates toward zero, so -1 ms gives second 0, rest -1; this makes it second -1,
    // 999 ms.
    if (ms < 0) {
        ms += 1000;
        --sekunde;
    }
    if (sekunde != sekunde_) {
        const time_t t = static_cast<time_t>(sekunde);
        struct tm lokal {};
        localtime_r(&t, &lokal);
        tag_ = TagNummer({lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday});
        msDesTages_ = ((lokal.tm_hour * 60LL + lokal.tm_min) * 60 + lokal.tm_sec) * 1000;
        sekunde_ = sekunde;
    }
    return TageUndMs(tag_, msDesTages_ + ms);
}
