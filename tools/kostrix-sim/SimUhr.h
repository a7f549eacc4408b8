// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "core/Ortszeit.h"
#include "core/Schnittstellen.h"

// The simulated clock: one UTC instant in milliseconds, set by the run. Local time follows the
// process's time zone (TZ); the elapsed-time count is the UTC instant itself, which does not jump
// at daylight-saving changes.
class SimUhr : public Uhr {
public:
    explicit SimUhr(int64_t utcMs = 0) : utcMs_(utcMs) {}
    void Stellen(int64_t utcMs) { utcMs_ = utcMs; }
    int64_t UtcMs() const { return utcMs_; }
    Zeitpunkt Jetzt() override;

private:
    int64_t utcMs_;
    Ortszeit ortszeit_;
};

// Local time of a UTC instant as "YYYY-MM-DD hh:mm:ss" (seconds cut, not rounded).
std::string LokalzeitText(int64_t utcMs);
