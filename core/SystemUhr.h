// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/Ortszeit.h"
#include "core/Schnittstellen.h"

// The machine's clock: local time from the system's time zone, elapsed time from CLOCK_BOOTTIME,
// which neither jumps when the clock is set nor at daylight-saving changes. One reading costs two
// clock reads; the time zone is asked once per second (Ortszeit). Not for two threads at once.
class SystemUhr : public Uhr {
public:
    Zeitpunkt Jetzt() override;

private:
    Ortszeit ortszeit_;
};

// Local day count of a UTC instant in milliseconds since 1970, in the process's time zone.
TDateTime LokaleZeit(int64_t utcMs);
