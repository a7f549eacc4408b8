// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Einzelinstanz.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

namespace {

// A line of /proc/locks names a lock's file as "major:minor:inode", the numbers of the device
// in hexadecimal.
std::string DateiKennung(const struct stat& info) {
    char kennung[64];
    std::snprintf(kennung, sizeof kennung, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return kennung;
}

std::string Programmname(const std::string& pid) {
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

std::string SperrhalterName(const std::string& verzeichnis) {
    struct stat info {};
    if (::stat(verzeichnis.c_str(), &info) != 0) return {};
    const std::string kennung = DateiKennung(info);
    std::ifstream sperren("/proc/locks");
    std::string zeile;
    while (std::getline(sperren, zeile)) {
        // "1: FLOCK  ADVISORY  WRITE 22375 fe:00:10969221 0 EOF"; blocked waiters carry "->".
        std::istringstream felder(zeile);
        std::string nummer, art, modus, zugriff, pid, datei;
        felder >> nummer >> art;
        if (art == "->" || art != "FLOCK") continue;
        felder >> modus >> zugriff >> pid >> datei;
        if (datei == kennung) return Programmname(pid);
    }
    return {};
}
