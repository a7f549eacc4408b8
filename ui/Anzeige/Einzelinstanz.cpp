/*
 * Holds one exclusive flock on a directory: Sperren first lets go of an earlier lock, tries
 * without waiting, and leaves fd_ at -1 when it fails, so Freigeben may run twice.
 */
#include "Einzelinstanz.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Einzelinstanz::~Einzelinstanz() { Freigeben(); }

bool Einzelinstanz::Sperren(const std::string& verzeichnis) {
    Freigeben();
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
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
