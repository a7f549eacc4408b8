// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AtomareDatei.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>
#include <locale.h>

SchreibFehler::SchreibFehler(const std::string& pfad, const std::string& grund)
    : std::runtime_error("Kann nicht nach " + pfad + " schreiben" + (grund.empty() ? "" : "\n" + grund)),
      pfad_(pfad), grund_(grund) {}

std::string SystemGrund(int fehlerNummer) {
    static const locale_t deutsch = [] {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE@euro", "de_DE", "de_AT.UTF-8", "de_CH.UTF-8"})
            if (const locale_t l = ::newlocale(LC_ALL_MASK, name, locale_t{})) return l;
        return locale_t{};
    }();
    if (deutsch) return ::strerror_l(fehlerNummer, deutsch);
    char puffer[256];
    return ::strerror_r(fehlerNummer, puffer, sizeof puffer);  // the GNU form returns the text
}

namespace {

int DateiOeffnen(const std::string& pfad, int flags, mode_t modus = 0) {
    int fd;
    do fd = ::open(pfad.c_str(), flags | O_CLOEXEC, modus);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool AllesSchreiben(int fd, const std::vector<std::string_view>& stuecke) {
    size_t i = 0, versatz = 0;  // the next byte to write: stuecke[i][versatz]
    while (i < stuecke.size() && stuecke[i].size() == versatz) ++i;
    while (i < stuecke.size()) {
        iovec iov[IOV_MAX];
        int n = 0;
        for (size_t k = i; k < stuecke.size() && n < IOV_MAX; ++k) {
            const size_t ab = k == i ? versatz : 0;
            if (stuecke[k].size() == ab) continue;
            iov[n].iov_base = const_cast<char*>(stuecke[k].data() + ab);
            iov[n].iov_len = stuecke[k].size() - ab;
            ++n;
        }
        const ssize_t geschrieben = ::writev(fd, iov, n);
        if (geschrieben < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (geschrieben == 0) {
            errno = EIO;
            return false;
        }
        size_t rest = static_cast<size_t>(geschrieben);
        while (rest > 0) {
            const size_t offen = stuecke[i].size() - versatz;
            if (rest >= offen) {
                rest -= offen;
                ++i;
                versatz = 0;
            } else {
                versatz += rest;
                rest = 0;
            }
        }
        while (i < stuecke.size() && stuecke[i].size() == versatz) {
            ++i;
            versatz = 0;
        }
    }
    return true;
}

struct Teile {
    std::string verzeichnis, name;
};
Teile Teilen(const std::string& pfad) {
    const size_t schraeg = pfad.rfind('/');
    if (schraeg == std::string::npos) return {".", pfad};
    return {schraeg == 0 ? std::string("/") : pfad.substr(0, schraeg), pfad.substr(schraeg + 1)};
}

// The temporary file of a save is ".NAME.<pid>.<n>.tmp" beside the file.
void VerwaisteIn(const std::string& verzeichnis, const std::function<bool(std::string_view)>& eigenerName) {
    DIR* d = ::opendir(verzeichnis.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n(e->d_name);
        if (n.size() < 8 || n[0] != '.' || n.substr(n.size() - 4) != ".tmp") continue;
        // ".NAME.<pid>.<n>.tmp": the two numbers are the last two parts before ".tmp".
        const size_t zweiter = n.rfind('.', n.size() - 5);
        if (zweiter == std::string_view::npos || zweiter == 0) continue;
        const size_t erster = n.rfind('.', zweiter - 1);
        if (erster == std::string_view::npos || erster < 2 || !eigenerName(n.substr(1, erster - 1))) continue;
        const std::string_view mitte = n.substr(erster + 1, n.size() - erster - 5);
        const size_t punkt = mitte.find('.');
        if (punkt == 0 || punkt == std::string_view::npos || punkt + 1 == mitte.size()) continue;
        bool ziffern = true;
        for (size_t i = 0; i < mitte.size(); ++i)
            if (i != punkt && (mitte[i] < '0' || mitte[i] > '9')) ziffern = false;
        if (!ziffern || punkt > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(mitte.substr(0, punkt))));
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

const char* Art(mode_t modus) {
    if (S_ISDIR(modus)) return "ein Verzeichnis";
    if (S_ISFIFO(modus)) return "eine benannte Pipe (FIFO)";
    if (S_ISCHR(modus) || S_ISBLK(modus)) return "ein Gerät";
    if (S_ISSOCK(modus)) return "ein Socket";
    return "keine Datei mit Inhalt";
}

std::string KeineGewoehnliche(const std::string& pfad, mode_t modus) {
    return pfad + " ist keine gewöhnliche Datei, sondern " + Art(modus) + ".";
}

}  // namespace

std::string VerknuepfungsZiel(const std::string& pfad) {
    std::string ziel = pfad;
    for (int stufe = 0; stufe < 40; ++stufe) {
        struct stat st {};
        if (::lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return ziel;  // missing: created there
        std::string inhalt(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(ziel.c_str(), inhalt.data(), inhalt.size());
        if (n < 0) return {};
        inhalt.resize(static_cast<size_t>(n));
        if (inhalt.empty()) {
            errno = ENOENT;
            return {};
        }
        // A relative link is read from the directory of the link itself.
        ziel = inhalt[0] == '/' ? inhalt : Teilen(ziel).verzeichnis + "/" + inhalt;
    }
    errno = ELOOP;
    return {};
}

std::optional<std::string> KeineGewoehnlicheDatei(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    return KeineGewoehnliche(pfad, st.st_mode);
}

// ---------------------------------------------------------------------------------------------
// Atomic replacement

std::string VerknuepfungText(const std::string& pfad) { return pfad + " ist eine symbolische Verknüpfung."; }

void AtomarSchreiben(const std::string& pfad, std::string_view inhalt, Verknuepfung v) {
    AtomarSchreiben(pfad, std::vector<std::string_view>{inhalt}, v);
}

void AtomarSchreiben(const std::string& pfad, const std::vector<std::string_view>& inhalt, Verknuepfung v) {
    AtomarerErsatz ersatz(pfad, v);
    ersatz.Schreiben(inhalt);
    ersatz.Uebernehmen();
}

AtomarerErsatz::AtomarerErsatz(const std::string& pfad, Verknuepfung v) : pfad_(pfad) {
    if (v == Verknuepfung::Ablehnen) {
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) Abbrechen(VerknuepfungText(pfad));
    }
    // Refused above, a link is not followed: the rename then replaces whatever took the place
    // meanwhile, never a file elsewhere.
    ziel_ = v == Verknuepfung::Ablehnen ? pfad : VerknuepfungsZiel(pfad);
    if (ziel_.empty()) Abbrechen(SystemGrund(errno));
    const auto [verzeichnis, name] = Teilen(ziel_);
    verzeichnis_ = verzeichnis;

    struct stat alt {};
    bool gibtEs = false;
    if (::stat(ziel_.c_str(), &alt) == 0) {
        // The rename would put a regular file in the place of a FIFO or a device.
        if (!S_ISREG(alt.st_mode)) Abbrechen(KeineGewoehnliche(pfad, alt.st_mode));
        gibtEs = true;
    } else if (errno != ENOENT) {
        Abbrechen(SystemGrund(errno));
    }
    // The rename would replace a write-protected file as well; the user protected it so that
    // it is not written, so refuse as writing into it would.
    if (gibtEs && ::faccessat(AT_FDCWD, ziel_.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS))
        Abbrechen(SystemGrund(errno));

    // A name of our own with O_EXCL rather than mkstemp, so that the name tells which process
    // left it behind. O_EXCL never follows a link planted under that name.
    static std::atomic<unsigned> zaehler{0};
    for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
        temp_ = verzeichnis_ + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(zaehler++) + ".tmp";
        fd_ = DateiOeffnen(temp_, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temp_.clear();
        Abbrechen(SystemGrund(errno));
    }
    if (gibtEs) {
        // Only root can give the file to its old owner; without that the copy is ours. A file
        // system that keeps no owners or modes does not make the save a failure.
        // (A cast to void does not silence glibc's checked declaration of fchown.)
        if (::geteuid() == 0 && ::fchown(fd_, alt.st_uid, alt.st_gid) != 0) {
        }
        (void)::fchmod(fd_, alt.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID));
    }
}

AtomarerErsatz::~AtomarerErsatz() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void AtomarerErsatz::Abbrechen(const std::string& grund) { throw SchreibFehler(pfad_, grund); }

void AtomarerErsatz::Schreiben(const std::vector<std::string_view>& inhalt) {
    errno = 0;
    if (!fehler_ && !AllesSchreiben(fd_, inhalt)) fehler_ = errno ? errno : EIO;
}

void AtomarerErsatz::Uebernehmen() {
    int fehler = fehler_;
    const auto pruefen = [&fehler](bool gut) {
        if (!gut && !fehler) fehler = errno ? errno : EIO;
        return gut;
    };
    errno = 0;
    if (!fehler) pruefen(::fsync(fd_) == 0);
    pruefen(::close(fd_) == 0);
    fd_ = -1;
    if (!fehler) pruefen(::rename(temp_.c_str(), ziel_.c_str()) == 0);
    if (fehler) Abbrechen(SystemGrund(fehler));  // the destructor removes the temporary file
    temp_.clear();
    // The rename is done and visible; flushing the directory makes it survive a power cut. A
    // file system that cannot flush a directory does not make the save a failure.
    const int dfd = DateiOeffnen(verzeichnis_, O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
}

void VerwaisteEntfernen(const std::string& pfad) {
    const std::string ziel = VerknuepfungsZiel(pfad);
    const Teile teile = Teilen(ziel.empty() ? pfad : ziel);
    VerwaisteIn(teile.verzeichnis, [&teile](std::string_view n) { return n == teile.name; });
}

void VerwaisteEntfernenIn(const std::string& verzeichnis, const std::function<bool(std::string_view)>& eigenerName) {
    VerwaisteIn(verzeichnis, eigenerName);
}
