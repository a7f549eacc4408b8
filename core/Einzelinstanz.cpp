// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Einzelinstanz.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/AtomareDatei.h"
#include "core/Dateiort.h"

namespace {

// The directory of the file that `pfad` names once its links are followed. A link to something
// that is no regular file (/dev/zero, a FIFO elsewhere) is never read nor written: its target's
// directory holds nothing of the meter, and two meters must not shut each other out through
// /dev, so the link's own directory is locked.
std::string EchtesVerzeichnis(const std::string& pfad) {
    std::string ziel = VerknuepfungsZiel(pfad);
    struct stat st {};
    if (!ziel.empty() && ::stat(ziel.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ziel.clear();
    const std::string& datei = ziel.empty() ? pfad : ziel;
    const size_t schraeg = datei.rfind('/');
    if (schraeg == std::string::npos) return ".";
    return schraeg == 0 ? std::string("/") : datei.substr(0, schraeg);
}

}  // namespace

Einzelinstanz::~Einzelinstanz() { Freigeben(); }

bool Einzelinstanz::Sperren(const std::string& verzeichnis) {
    Freigeben();
    const Dateinamen namen = DateinamenIn(verzeichnis);
    std::vector<std::pair<dev_t, ino_t>> gesperrt;
    for (const std::string* datei : {&namen.ini, &namen.log}) {
        const int fd = ::open(EchtesVerzeichnis(*datei).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A directory that cannot be opened holds no files that two meters could write into:
        // the start goes on, and the saves report the refused write.
        if (fd < 0) continue;
        struct stat st {};
        const bool schonGesperrt = ::fstat(fd, &st) == 0 && [&] {
            for (const auto& [dev, ino] : gesperrt)
                if (dev == st.st_dev && ino == st.st_ino) return true;
            return false;
        }();
        // A second lock of the same directory through another descriptor would wait for the first.
        if (schonGesperrt) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool belegt = errno == EWOULDBLOCK;
            ::close(fd);
            if (belegt) {
                Freigeben();
                return false;
            }
            continue;
        }
        fds_.push_back(fd);
        gesperrt.emplace_back(st.st_dev, st.st_ino);
    }
    return true;
}

void Einzelinstanz::Freigeben() {
    for (const int fd : fds_) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
    }
    fds_.clear();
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
    // The lock lies on the directory where TARIMET.INI really is (see Sperren).
    struct stat info {};
    if (::stat(EchtesVerzeichnis(DateinamenIn(verzeichnis).ini).c_str(), &info) != 0) return {};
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
