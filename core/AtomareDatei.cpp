#include "AtomareDatei.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

SchreibFehler::SchreibFehler(const std::string& pfad)
    : std::runtime_error("Kann nicht nach " + pfad + " schreiben"), pfad_(pfad) {}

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
        if (geschrieben == 0) return false;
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
void VerwaisteIn(const std::string& verzeichnis, const std::string& name) {
    DIR* d = ::opendir(verzeichnis.c_str());
    if (!d) return;
    const std::string anfang = "." + name + ".";
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n(e->d_name);
        if (n.size() <= anfang.size() + 4 || n.substr(0, anfang.size()) != anfang || n.substr(n.size() - 4) != ".tmp")
            continue;
        const std::string_view mitte = n.substr(anfang.size(), n.size() - anfang.size() - 4);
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// Atomic replacement

void AtomarSchreiben(const std::string& pfad, std::string_view inhalt) {
    AtomarSchreiben(pfad, std::vector<std::string_view>{inhalt});
}

void AtomarSchreiben(const std::string& pfad, const std::vector<std::string_view>& inhalt) {
    const auto [verzeichnis, name] = Teilen(pfad);

    // The rename would replace a write-protected file as well; the user protected it so that
    // it is not written, so refuse as writing into it would.
    struct stat alt {};
    const bool gibtEs = ::stat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);
    if (gibtEs && ::faccessat(AT_FDCWD, pfad.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS))
        throw SchreibFehler(pfad);

    // A name of our own with O_EXCL rather than mkstemp, so that the new file gets the usual
    // permissions of the umask when there is no old file to copy them from.
    static std::atomic<unsigned> zaehler{0};
    std::string temp;
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        temp = verzeichnis + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(zaehler++) + ".tmp";
        fd = DateiOeffnen(temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw SchreibFehler(pfad);

    if (gibtEs) (void)::fchmod(fd, alt.st_mode & 07777);
    bool gut = AllesSchreiben(fd, inhalt) && ::fsync(fd) == 0;
    if (::close(fd) != 0) gut = false;
    if (gut && ::rename(temp.c_str(), pfad.c_str()) != 0) gut = false;
    if (!gut) {
        ::unlink(temp.c_str());
        throw SchreibFehler(pfad);
    }
    // The rename is done and visible; flushing the directory makes it survive a power cut. A
    // file system that cannot flush a directory does not make the save a failure.
    const int dfd = DateiOeffnen(verzeichnis, O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
}

void VerwaisteEntfernen(const std::string& pfad) {
    const auto [verzeichnis, name] = Teilen(pfad);
    VerwaisteIn(verzeichnis, name);
}
