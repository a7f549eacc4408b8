// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Einzelinstanz.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/AtomareDatei.h"
#include "core/Dateiort.h"

namespace {

// The directory of the file that `pfad` names once its links are followed.
std::string EchtesVerzeichnis(const std::string& pfad) {
    const std::string ziel = VerknuepfungsZiel(pfad);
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
