/*
 * Settles which directory the program keeps its files in and creates it where needed.
 * AblageortOeffnen is the full path: AblageortBestimmen gathers the facts from the disk and the
 * environment, and AblageortWaehlen decides from its arguments alone. A directory from the command
 * line comes first, then the program's own if TARIMET.INI lies there, then one below the user's
 * data directory. The chosen path ends in a slash, so a file name can be appended directly.
 */
#include "Ablageort.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// "/a//" becomes "/a/", and "/" stays as it is instead of turning into "//". An empty path means
// the current directory.
std::string MitStrich(std::string verzeichnis) {
    if (verzeichnis.empty()) return "./";
    while (verzeichnis.size() > 1 && verzeichnis.back() == '/') verzeichnis.pop_back();
    return verzeichnis == "/" ? verzeichnis : verzeichnis + "/";
}

// mkdir makes one level only, so missing parents are created first by recursion. EEXIST counts as
// success because another process may have created the directory since the stat.
bool Anlegen(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t schraeg = pfad.rfind('/');
    if (schraeg != std::string::npos && schraeg > 0) Anlegen(pfad.substr(0, schraeg));
    return ::mkdir(pfad.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string Umgebung(const char* name) {
    // getenv gives null for an unset variable, from which no std::string may be built. Unset and
    // empty thus look the same to the callers.
    const char* wert = std::getenv(name);
    return wert ? std::string(wert) : std::string();
}

}  // namespace

std::string AblageortWaehlen(const std::string& befehlszeile, const std::string& programmVerzeichnis,
                             bool iniImProgrammVerzeichnis, const std::string& xdgDataHome,
                             const std::string& heimVerzeichnis) {
    if (!befehlszeile.empty()) return MitStrich(befehlszeile);
    if (iniImProgrammVerzeichnis) return MitStrich(programmVerzeichnis);
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    const std::string basis = !xdgDataHome.empty() && xdgDataHome[0] == '/'
                                  ? xdgDataHome
                                  : MitStrich(heimVerzeichnis) + ".local/share";
    return MitStrich(basis) + "aol-kostrix/";
}

std::string Heimverzeichnis() {
    if (std::string home = Umgebung("HOME"); !home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string AblageortBestimmen(const std::string& befehlszeile, const std::string& programmVerzeichnis) {
    const bool ini = ::access((MitStrich(programmVerzeichnis) + "TARIMET.INI").c_str(), F_OK) == 0;
    return AblageortWaehlen(befehlszeile, programmVerzeichnis, ini, Umgebung("XDG_DATA_HOME"), Heimverzeichnis());
}

std::string AblageortOeffnen(const std::string& befehlszeile, const std::string& programmVerzeichnis) {
    const std::string ort = AblageortBestimmen(befehlszeile, programmVerzeichnis);
    // Only the data directory is ours to create; the other two exist already.
    if (befehlszeile.empty() && ort != MitStrich(programmVerzeichnis)) Anlegen(ort.substr(0, ort.size() - 1));
    return ort;
}
