// SPDX-License-Identifier: GPL-3.0-or-later
// A setting of the wall clock is announced at once, each time. Setting the clock needs root;
// the test sets it to the time it reads, which fires the announcement without moving the clock
// more than the microseconds between the two calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "hooks/Uhrwaechter.h"
#include "tests/hilfen/Uhrsperre.h"

namespace {

using namespace std::chrono_literals;

bool Warten(const std::atomic<int>& zahl, int mindestens) {
    const auto ende = std::chrono::steady_clock::now() + 5s;
    while (zahl.load() < mindestens && std::chrono::steady_clock::now() < ende) std::this_thread::sleep_for(5ms);
    return zahl.load() >= mindestens;
}

TEST(Uhrwaechter, StellenDerUhrWirdJedesMalGemeldet) {
    if (geteuid() != 0) GTEST_SKIP() << "nur als root: die Uhr zu stellen braucht CAP_SYS_TIME";
    const Uhrsperre sperre;  // no other test sets the clock meanwhile
    Uhrwaechter waechter;
    ASSERT_TRUE(waechter.Wacht());
    std::atomic<int> gemeldet{0};
    waechter.BeiAenderung([&] { ++gemeldet; });
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(gemeldet.load(), 0);  // a running clock is nothing to announce

    for (int mal = 1; mal <= 3; ++mal) {
        timespec jetzt{};
        ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &jetzt), 0);
        if (::clock_settime(CLOCK_REALTIME, &jetzt) != 0) {
            if (errno == EPERM) GTEST_SKIP() << "die Uhr darf hier nicht gestellt werden: " << std::strerror(errno);
            FAIL() << std::strerror(errno);
        }
        EXPECT_TRUE(Warten(gemeldet, mal)) << "setting " << mal;
    }
    EXPECT_TRUE(waechter.Wacht());

    // Once the function is taken away, nothing more is told.
    waechter.BeiAenderung({});
    timespec jetzt{};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    ASSERT_EQ(::clock_settime(CLOCK_REALTIME, &jetzt), 0);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(gemeldet.load(), 3);
}

}  // namespace
