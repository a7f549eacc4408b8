// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <limits>

#include "core/DatumZeit.h"

// Local day count of UTC instants in the process's time zone. The time zone is asked
// (localtime_r) once per second of UTC: within one UTC second the local time moves exactly with
// the milliseconds, and every daylight-saving change and every zone offset falls on a whole
// second, so the result is the same as a fresh conversion of every instant, bit for bit.
// A zone set again with tzset() is seen from the next UTC second on. Not for two threads at once.
class Ortszeit {
public:
    TDateTime Lokal(int64_t utcMs);

private:
    int64_t sekunde_ = std::numeric_limits<int64_t>::min();  // UTC second of the values below
    int64_t tag_ = 0;                                        // its local day number
    int64_t msDesTages_ = 0;                                 // its local milliseconds into that day
};
