// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Dateiort.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/AtomareDatei.h"

namespace {

std::string MitStrich(std::string verzeichnis) {
    // An empty name means the current directory; adding just the slash would turn it into the
    // root. "/data//" becomes "/data/", and "/" stays as it is.
    if (verzeichnis.empty()) return "./";
    while (verzeichnis.size() > 1 && verzeichnis.back() == '/') verzeichnis.pop_back();
    return verzeichnis == "/" ? verzeichnis : verzeichnis + "/";
}

std::string Umgebung(const char* name) {
    const char* wert = std::getenv(name);
    return wert ? std::string(wert) : std::string();
}

}  // namespace

bool VerzeichnisAnlegen(const std::string& pfad) {
    struct stat st {};
    // stat follows links, so a link to a directory counts as one.
    if (::stat(pfad.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t schraeg = pfad.rfind('/');
    // Climbs until a parent exists, then creates downwards on the way back. The result is not
    // needed: if a parent could not be made, the mkdir below fails as well.
    if (schraeg != std::string::npos && schraeg > 0) VerzeichnisAnlegen(pfad.substr(0, schraeg));
    // EEXIST covers another process creating the directory since the stat above.
    return ::mkdir(pfad.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string DateiortWaehlen(const std::string& befehlszeile, const std::string& programmVerzeichnis,
                            bool iniImProgrammVerzeichnis, const std::string& xdgDataHome,
                            const std::string& heimVerzeichnis) {
    if (!befehlszeile.empty()) return MitStrich(befehlszeile);
    if (iniImProgrammVerzeichnis) return MitStrich(programmVerzeichnis);
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    const std::string basis = !xdgDataHome.empty() && xdgDataHome[0] == '/'
                                  ? xdgDataHome
                                  : MitStrich(heimVerzeichnis) + ".local/share";
    // With no command line, no INI file beside the program, no XDG_DATA_HOME and the home
    // "/home/u", this gives "/home/u/.local/share/aol-kostrix/".
    return MitStrich(basis) + "aol-kostrix/";
}

std::string Heimverzeichnis() {
    // An empty HOME is treated like an unset one, since Umgebung returns the same for both.
    if (std::string home = Umgebung("HOME"); !home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string DateiortBestimmen(const std::string& programmVerzeichnis, const std::string& befehlszeile) {
    // Only existence is asked: an INI file that cannot be read still ties the program to its own
    // directory.
    const bool ini = ::access((MitStrich(programmVerzeichnis) + "TARIMET.INI").c_str(), F_OK) == 0;
    return DateiortWaehlen(befehlszeile, programmVerzeichnis, ini, Umgebung("XDG_DATA_HOME"), Heimverzeichnis());
}

std::string DateiVerzeichnis(const std::string& programmVerzeichnis, const std::string& befehlszeile) {
    const std::string ort = DateiortBestimmen(programmVerzeichnis, befehlszeile);
    // Only the data directory is ours to create; the other two exist already.
    if (befehlszeile.empty() && ort != MitStrich(programmVerzeichnis)) VerzeichnisAnlegen(ort.substr(0, ort.size() - 1));
    return ort;
}

Dateinamen DateinamenIn(const std::string& verzeichnis) {
    std::error_code fehler;
    const std::filesystem::path absolut = std::filesystem::absolute(verzeichnis, fehler);
    Dateinamen d;
    // lexically_normal removes "." and ".." by text alone and resolves no links. If no absolute
    // path can be formed, the name is used as given.
    d.verzeichnis = fehler ? verzeichnis : absolut.lexically_normal().string();
    if (d.verzeichnis.empty() || d.verzeichnis.back() != '/') d.verzeichnis += '/';
    d.ini = d.verzeichnis + "TARIMET.INI";
    d.log = d.verzeichnis + "TARIMET.LOG";
    return d;
}

std::optional<std::string> KeinVerzeichnis(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) {
        if (errno == ENOENT) return "das Verzeichnis " + pfad + " gibt es nicht";
        return "das Verzeichnis " + pfad + " ist nicht erreichbar: " + SystemGrund(errno);
    }
    if (S_ISDIR(st.st_mode)) return std::nullopt;
    if (S_ISREG(st.st_mode)) return pfad + " ist kein Verzeichnis, sondern eine Datei";
    return pfad + " ist kein Verzeichnis";
}

std::optional<std::string> OrdnerFehlt(const std::string& verzeichnis) {
    struct stat st {};
    if (::stat(verzeichnis.c_str(), &st) == 0) return std::nullopt;
    // Kept at once, because the calls below overwrite errno.
    int grund = errno;
    // Other errors, such as a denied search permission, already name the cause; only a missing
    // folder needs the search upwards.
    if (grund == ENOENT) {
        // The nearest folder above that is there tells why nothing could be made in it.
        std::filesystem::path oben = std::filesystem::path(verzeichnis).lexically_normal();
        // With a trailing slash the first parent_path would merely drop the slash and yield the
        // folder itself again, so that is done beforehand.
        if (!oben.has_filename()) oben = oben.parent_path();
        // Stops at the first folder that exists, at an error other than ENOENT, or at the top,
        // where a path is its own parent. For a missing "/home/u/x/y/" under an existing "/home/u"
        // it tries "/home/u/x", then "/home/u"; if that is not writable, its EACCES becomes the
        // reason.
        do oben = oben.parent_path();
        while (::stat(oben.c_str(), &st) != 0 && errno == ENOENT && oben != oben.parent_path());
        if (::stat(oben.c_str(), &st) != 0) grund = errno;
        else if (!S_ISDIR(st.st_mode)) grund = ENOTDIR;
        else if (::access(oben.c_str(), W_OK | X_OK) != 0) grund = errno;
    }
    return "Der Ordner " + verzeichnis + " kann nicht angelegt werden: " + SystemGrund(grund) + ".";
}
