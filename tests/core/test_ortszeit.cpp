// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "core/Ortszeit.h"

namespace {

// The conversion the meter made before it kept a second: the time zone asked for every instant.
TDateTime Frisch(int64_t utcMs) {
    int64_t s = utcMs / 1000, ms = utcMs % 1000;
    if (ms < 0) {
        ms += 1000;
        --s;
    }
    const time_t t = static_cast<time_t>(s);
    struct tm l {};
    localtime_r(&t, &l);
    return KodiereDatumZeit({l.tm_year + 1900, l.tm_mon + 1, l.tm_mday},
                            {l.tm_hour, l.tm_min, l.tm_sec, static_cast<int>(ms)});
}

class Zeitzone {
public:
    explicit Zeitzone(const char* tz) {
        if (const char* alt = std::getenv("TZ")) alt_ = alt, hatteAlt_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~Zeitzone() {
        if (hatteAlt_)
            setenv("TZ", alt_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string alt_;
    bool hatteAlt_ = false;
};

struct Umstellung {
    const char* zone;
    int64_t utcSekunde;  // an instant at which the zone's offset changes
};

// Daylight-saving changes in both directions, a half-hour change and an offset that is not a
// whole number of minutes (local mean time before 1893 in Berlin: +0:53:28).
const Umstellung kUmstellungen[] = {
    {"Europe/Berlin", 859683600},     // 30.03.1997 01:00 UTC: 02:00 -> 03:00
    {"Europe/Berlin", 877827600},     // 26.10.1997 01:00 UTC: 03:00 -> 02:00
    {"Australia/Lord_Howe", 1743865200},  // 06.04.2025 15:00 UTC: 02:00 -> 01:30
    {"Europe/Berlin", -2422054408},   // 01.04.1893 00:00 local mean time
};

// Instants close to each change, in steps that hit every millisecond of the second before and
// after it as well as larger jumps, backwards too: each must give exactly the fresh result.
TEST(Ortszeit, GleichBitFuerBitAuchBeiUmstellungen) {
    for (const Umstellung& u : kUmstellungen) {
        Zeitzone zone(u.zone);
        Ortszeit ortszeit;
        const int64_t mitte = u.utcSekunde * 1000;
        for (int64_t ms = mitte - 2000; ms < mitte + 2000; ++ms)
            ASSERT_EQ(ortszeit.Lokal(ms), Frisch(ms)) << u.zone << " " << ms;
        std::mt19937_64 zufall(static_cast<uint64_t>(u.utcSekunde));
        std::uniform_int_distribution<int64_t> schritt(-3 * 3600 * 1000, 3 * 3600 * 1000);
        for (int i = 0; i < 20000; ++i) {
            const int64_t ms = mitte + schritt(zufall);
            ASSERT_EQ(ortszeit.Lokal(ms), Frisch(ms)) << u.zone << " " << ms;
            ASSERT_EQ(ortszeit.Lokal(ms + 1), Frisch(ms + 1)) << u.zone << " " << ms + 1;
        }
    }
}

// The timer's own rhythm across the autumn change: the local hour from 02:00 to 03:00 runs twice,
// and the values follow the fresh conversion through both.
TEST(Ortszeit, TaktDurchDieDoppelteStunde) {
    Zeitzone zone("Europe/Berlin");
    Ortszeit ortszeit;
    int rueckspruenge = 0;
    TDateTime vorher = 0;
    for (int64_t ms = 877827600000 - 3600000; ms < 877827600000 + 3600000; ms += 195) {
        const TDateTime t = ortszeit.Lokal(ms);
        ASSERT_EQ(t, Frisch(ms)) << ms;
        if (vorher != 0 && t < vorher) ++rueckspruenge;
        vorher = t;
    }
    EXPECT_EQ(rueckspruenge, 1);
}

// Instants before 1970 (negative milliseconds) round their second downwards like the fresh one.
TEST(Ortszeit, VorNeunzehnhundertsiebzig) {
    Zeitzone zone("UTC");
    Ortszeit ortszeit;
    for (int64_t ms = -5000; ms <= 5000; ms += 7) ASSERT_EQ(ortszeit.Lokal(ms), Frisch(ms)) << ms;
    EXPECT_EQ(ortszeit.Lokal(-1), KodiereDatumZeit({1969, 12, 31}, {23, 59, 59, 999}));
}

}  // namespace
