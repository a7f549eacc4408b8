// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario reader and the simulated clock, without running the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "tools/kostrix-sim/SimUhr.h"
#include "tools/kostrix-sim/SimWelt.h"
#include "tools/kostrix-sim/Szenario.h"
#include "core/SystemUhr.h"

namespace {

// Sets TZ for one test and puts the old value back afterwards.
class Zeitzone {
public:
    // setenv alone is not enough: tzset makes the C library take up the new zone. Both act on the
    // whole process, so tests that use this class must not overlap in threads.
    explicit Zeitzone(const char* tz) {
        // The old value is copied into a string because the setenv below may invalidate the
        // pointer from getenv.
        if (const char* alt = std::getenv("TZ")) alt_ = alt;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~Zeitzone() {
        // An empty alt_ stands for a TZ that was not set. The variable is then removed, since an
        // empty TZ does not mean the same as a missing one.
        if (alt_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", alt_.c_str(), 1);
        tzset();
    }

private:
    std::string alt_;
};

// Exceptions from the reader pass through, so the tests can check SzenarioFehler.
Szenario Lesen(const std::string& text) {
    std::istringstream ein(text);
    return SzenarioLesen(ein);
}

// 2026-01-14 10:00:00 UTC in milliseconds since 1970.
constexpr int64_t k14Januar10Uhr = 1768384800000;

TEST(SzenarioLesen, GuteZeilenMitKommentarenLeerzeilenUndCrlf) {
    Zeitzone tz("UTC");
    const Szenario s = Lesen(
        "# ein Kommentar\r\n"
        "\r\n"
        "2026-01-14 10:00:00 start\r\n"
        "   \t\n"
        "  # eingerückter Kommentar\n"
        "2026-01-14 10:00:00 online\n"
        "2026-01-14\t10:00:00.250\t\tsignal   \n"
        "2026-01-14 10:00:00.250 sondertarif\n"
        "2026-01-14 10:01:00.001 frei\n"
        "2026-01-14 10:02:00 nichtfrei\n"
        "2026-01-14 10:03:00 logbuch\n"
        "2026-01-14 10:04:00 offline\n"
        "2026-01-14 10:05:00 logbuch-loeschen\n"
        "2026-01-14 10:06:00 ende");  // no line end after the last line
    const std::vector<std::tuple<int, int64_t, Ereignis>> erwartet{
        {3, 0, Ereignis::Start},          {6, 0, Ereignis::Online},
        {7, 250, Ereignis::Signal},       {8, 250, Ereignis::Sondertarif},
        {9, 60001, Ereignis::Frei},       {10, 120000, Ereignis::NichtFrei},
        {11, 180000, Ereignis::Logbuch},  {12, 240000, Ereignis::Offline},
        {13, 300000, Ereignis::LogbuchLoeschen}, {14, 360000, Ereignis::Ende},
    };
    // An ASSERT, because the loop below indexes erwartet by the size of s.
    ASSERT_EQ(s.size(), erwartet.size());
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].zeilennummer, std::get<0>(erwartet[i])) << i;
        EXPECT_EQ(s[i].utcMs - k14Januar10Uhr, std::get<1>(erwartet[i])) << i;
        EXPECT_EQ(s[i].ereignis, std::get<2>(erwartet[i])) << i;
    }
}

TEST(SzenarioLesen, AbsturzBeendetDasSzenario) {
    Zeitzone tz("UTC");
    // The comment after absturz adds no event, so the size stays 2.
    const Szenario s = Lesen("2026-01-14 10:00:00 start\n2026-01-14 10:00:01 absturz\n# danach nur Kommentar\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].ereignis, Ereignis::Absturz);
}

TEST(SzenarioLesen, OrtszeitFolgtTz) {
    Zeitzone tz("Europe/Berlin");
    // Winter: UTC+1, summer: UTC+2.
    EXPECT_EQ(Lesen("2026-01-14 11:00:00 start\n")[0].utcMs, k14Januar10Uhr);
    // 12:00 summer time is 10:00 UTC, 168 days after k14Januar10Uhr.
    EXPECT_EQ(Lesen("2026-07-01 12:00:00 start\n")[0].utcMs, 1782900000000);
}

TEST(SzenarioLesen, ZeitumstellungImFruehling) {
    Zeitzone tz("Europe/Berlin");
    const Szenario s = Lesen("2026-03-29 01:59:00 start\n2026-03-29 03:01:00 offline\n");
    // 01:59 CET is 00:59 UTC and 03:01 CEST is 01:01 UTC, so two minutes pass although the wall
    // clock moves on by 62.
    EXPECT_EQ(s[1].utcMs - s[0].utcMs, 120000);
    // 02:30 does not exist on that night.
    try {
        Lesen("2026-03-29 01:59:00 start\n\n2026-03-29 02:30:00 online\n");
        FAIL() << "02:30 angenommen";
    } catch (const SzenarioFehler& f) {
        EXPECT_EQ(f.Zeile(), 3);
        EXPECT_NE(std::string(f.what()).find("Zeitumstellung"), std::string::npos) << f.what();
    }
}

TEST(SzenarioLesen, ZeitumstellungImHerbstNimmtDieFruehereStunde) {
    Zeitzone tz("Europe/Berlin");
    // 02:30 comes twice; read on from 01:59 summer time it is the first one, 31 minutes later.
    const Szenario s =
        Lesen("2026-10-25 01:59:00 start\n2026-10-25 02:30:00 online\n2026-10-25 03:01:00 offline\n");
    EXPECT_EQ(s[1].utcMs - s[0].utcMs, 31 * 60000);
    // The wall clock shows 62 minutes more, and the repeated hour adds another 60.
    EXPECT_EQ(s[2].utcMs - s[0].utcMs, (62 + 60) * 60000);
}

// With an offset from UTC a line names either reading of the repeated autumn hour, so a run
// can go on through the second one.
TEST(SzenarioLesen, VersatzZuUtcNenntDieStundeImHerbst) {
    Zeitzone tz("Europe/Berlin");
    // The third line shows an earlier wall time than the second but is later in UTC, 01:00:40
    // after 00:30:00, so it must be accepted: the order goes by UTC.
    const Szenario s = Lesen(
        "2026-10-25 01:59:00 start\n2026-10-25 02:30:00+02:00 online\n2026-10-25 02:00:40+01:00 frei\n"
        "2026-10-25 02:10:00.500+01:00 nichtfrei\n2026-10-25 03:01:00 offline\n2026-10-25 12:00:00+01:00 ende\n");
    const int64_t start = s[0].utcMs;
    EXPECT_EQ(s[1].utcMs - start, 31 * 60000);
    EXPECT_EQ(s[2].utcMs - start, 61 * 60000 + 40000);  // 02:00:40 CET = 01:00:40 UTC
    EXPECT_EQ(s[3].utcMs - start, 71 * 60000 + 500);
    EXPECT_EQ(s[4].utcMs - start, 122 * 60000);
    // 01:59 CEST is 23:59 UTC of the day before and 12:00 CET is 11:00 UTC, 11 hours and 1 minute
    // later.
    EXPECT_EQ(s[5].utcMs - start, (11 * 60 + 1) * 60000);

    const struct {
        const char* zeile;
        const char* grund;
    } fehler[] = {
        {"2026-10-25 02:30:00+01:00 online\n2026-10-25 02:10:00+01:00 offline\n", "liegt vor der Zeit in Zeile 2"},
        {"2026-10-25 02:30:00+03:00 online\n", "anderer Versatz zu UTC als \"+03:00\""},
        {"2026-10-25 12:00:00+02:00 online\n", "gibt es in der Zeitzone nicht"},
        {"2026-10-25 02:30:00+1:00 online\n", "die Form +hh:mm oder -hh:mm"},
        {"2026-10-25 02:30:00+01:60 online\n", "die Form +hh:mm oder -hh:mm"},
        {"2026-10-25 02:30:00+01:00x online\n", "mit Versatz hh:mm:ss+hh:mm"},
    };
    for (const auto& f : fehler) {
        try {
            Lesen(std::string("2026-10-25 01:59:00 start\n") + f.zeile);
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << f.zeile << " angenommen";
        } catch (const SzenarioFehler& e) {
            EXPECT_NE(std::string(e.what()).find(f.grund), std::string::npos) << f.zeile << e.what();
        }
    }
}

TEST(SzenarioLesen, LeeresSzenario) {
    for (const char* text : {"", "# nur ein Kommentar\n\n"}) {
        try {
            Lesen(text);
            FAIL() << "leeres Szenario angenommen";
        } catch (const SzenarioFehler& f) {
            // No single line is at fault here, so the number is 0, which no real line has.
            EXPECT_EQ(f.Zeile(), 0);
        }
    }
}

TEST(SimUhr, LokalzeitUndMonotonAusEinemZeitpunkt) {
    Zeitzone tz("Europe/Berlin");
    SimUhr uhr(k14Januar10Uhr + 1234);
    const Zeitpunkt p = uhr.Jetzt();
    EXPECT_EQ(p.monotonMs, k14Januar10Uhr + 1234);
    // The 1234 ms show as one full second; the fraction is dropped.
    EXPECT_EQ(DatumZeitText(p.lokal, "dd/mm/yyyy hh:mm:ss", Trenner{".", ":"}), "14.01.2026 11:00:01");
    EXPECT_EQ(LokalzeitText(uhr.UtcMs()), "2026-01-14 11:00:01");
    // Across the spring-forward night the local time jumps an hour, the elapsed count does not.
    uhr.Stellen(1774745940000);  // 2026-03-29 00:59:00 UTC = 01:59:00 CET
    const Zeitpunkt vorher = uhr.Jetzt();
    uhr.Stellen(1774745940000 + 120000);
    const Zeitpunkt nachher = uhr.Jetzt();
    EXPECT_EQ(LokalzeitText(1774745940000 + 120000), "2026-03-29 03:01:00");
    EXPECT_EQ(nachher.monotonMs - vorher.monotonMs, 120000);
    // lokal counts in days, hence the factor 86400. The 3720 seconds are the 120 elapsed plus the
    // skipped hour; the tolerance absorbs rounding in the floating-point days.
    EXPECT_NEAR((nachher.lokal - vorher.lokal) * 86400.0, 3720.0, 1e-3);
}

TEST(SimWelt, PiepZeigtDieOrtszeitDesTakts) {
    Zeitzone tz("UTC");
    // 69615 ms are 1 minute and 9.615 seconds; the output cuts this to 10:01:09 and does not round
    // up to :10.
    SimUhr uhr(k14Januar10Uhr + 69615);
    std::ostringstream aus;
    SimSignal signal(uhr, aus);
    signal.Piep();
    EXPECT_EQ(aus.str(), "piep 2026-01-14 10:01:09\n");
}

TEST(SimWelt, FehlerJeTextEinmal) {
    std::ostringstream fehler;
    SimAnsicht ansicht(fehler);
    EXPECT_FALSE(ansicht.FehlerGemeldet());
    ansicht.FehlerMelden("Kann nicht nach /x/TARIMET.INI schreiben");
    ansicht.FehlerMelden("Kann nicht nach /x/TARIMET.INI schreiben");
    ansicht.FehlerMelden("Kann nicht nach /x/TARIMET.LOG schreiben");
    EXPECT_TRUE(ansicht.FehlerGemeldet());
    // The repeated text is written once, while a text that differs only in the file name gets its
    // own line.
    EXPECT_EQ(fehler.str(),
              "kostrix-sim: Kann nicht nach /x/TARIMET.INI schreiben\n"
              "kostrix-sim: Kann nicht nach /x/TARIMET.LOG schreiben\n");
}

}  // namespace
