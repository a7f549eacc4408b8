// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include "core/Ankuendigung.h"

// Tells when the wall clock is set: by hand, by a time service stepping it, after a resume.
// The date, the clock view and the kind of day follow the wall clock, so a sleeping timer that
// waits for the next second or hour by it must wake at once. A timer of the kernel's, armed on
// the wall clock far in the future and cancelled by every setting of that clock, wakes a small
// thread; daylight saving sets nothing (only the local reading of the same clock moves).
class Uhrwaechter {
public:
    Uhrwaechter();
    ~Uhrwaechter();
    Uhrwaechter(const Uhrwaechter&) = delete;
    Uhrwaechter& operator=(const Uhrwaechter&) = delete;

    // `melden` is told, on the watcher's thread, each time the clock was set.
    void BeiAenderung(std::function<void()> melden) { aenderung_.Setzen(std::move(melden)); }
    // Whether settings of the clock are seen here (false where the kernel offers no such timer).
    bool Wacht() const { return wacht_.load(std::memory_order_acquire); }

private:
    bool Scharfmachen();
    void Lauschen();

    int uhr_ = -1;   // the timerfd on the wall clock
    int halt_ = -1;  // eventfd that ends the thread
    std::atomic<bool> wacht_{false};
    std::thread lauscher_;
    Ankuendigung aenderung_;
};
