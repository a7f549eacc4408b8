// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooks/Uhrwaechter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

Uhrwaechter::Uhrwaechter() {
    uhr_ = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    halt_ = ::eventfd(0, EFD_CLOEXEC);
    if (uhr_ >= 0 && halt_ >= 0 && Scharfmachen()) {
        wacht_.store(true, std::memory_order_release);
        try {
            lauscher_ = std::thread(&Uhrwaechter::Lauschen, this);
        } catch (const std::system_error&) {
            wacht_.store(false, std::memory_order_release);
        }
    }
}

Uhrwaechter::~Uhrwaechter() {
    if (lauscher_.joinable()) {
        const uint64_t eins = 1;
        if (::write(halt_, &eins, sizeof eins) < 0) {
        }
        lauscher_.join();
    }
    for (int fd : {uhr_, halt_})
        if (fd >= 0) ::close(fd);
}

// The timer runs out only in a hundred years; it is there for its cancellation.
bool Uhrwaechter::Scharfmachen() {
    timespec jetzt{};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    itimerspec zeit{};
    zeit.it_value.tv_sec = jetzt.tv_sec + 100LL * 365 * 86400;
    return ::timerfd_settime(uhr_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &zeit, nullptr) == 0;
}

void Uhrwaechter::Lauschen() {
    for (;;) {
        pollfd warten[2] = {{uhr_, POLLIN, 0}, {halt_, POLLIN, 0}};
        if (::poll(warten, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (warten[1].revents) return;
        if (!warten[0].revents) continue;
        uint64_t abgelaufen = 0;
        const ssize_t n = ::read(uhr_, &abgelaufen, sizeof abgelaufen);
        if (n < 0 && errno == EAGAIN) continue;
        // ECANCELED: the clock was set. The timer must be armed again to see the next setting.
        const bool gestellt = n < 0 && errno == ECANCELED;
        if ((n < 0 && !gestellt) || !Scharfmachen()) break;
        if (gestellt) aenderung_.Melden();
    }
    // Without the thread a setting of the clock is seen only by the next tick that reads it.
    std::fprintf(stderr, "aol-kostrix: Stellen der Uhr wird nicht mehr bemerkt (%s)\n", std::strerror(errno));
    wacht_.store(false, std::memory_order_release);
}
