// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Setting the wall clock is seen by every clock watcher and every sleeping timer on the machine,
// in whatever test runs beside it, also in a second copy of the suite. The tests that set the
// clock, and those that count a sleeping timer's ticks, hold this lock while they run, so that
// none of them sees another's setting. It is a lock file of the machine, not of the build.
class Uhrsperre {
public:
    Uhrsperre() : fd_(::open("/tmp/kostrix-tests-wanduhr.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        if (fd_ >= 0) (void)::flock(fd_, LOCK_EX);  // waits for the test that holds it
    }
    ~Uhrsperre() {
        if (fd_ >= 0) ::close(fd_);
    }
    Uhrsperre(const Uhrsperre&) = delete;
    Uhrsperre& operator=(const Uhrsperre&) = delete;

private:
    int fd_;
};
