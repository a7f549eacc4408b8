// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Einzelinstanz.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Einzelinstanz::~Einzelinstanz() { Freigeben(); }

bool Einzelinstanz::Sperren(const std::string& verzeichnis) {
    Freigeben();
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened holds no files that two meters could write into: the
    // start goes on, and the saves report the refused write.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool belegt = errno == EWOULDBLOCK;
        ::close(fd);
        return !belegt;
    }
    fd_ = fd;
    return true;
}

void Einzelinstanz::Freigeben() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}
