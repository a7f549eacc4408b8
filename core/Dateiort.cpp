#include "Dateiort.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace {

bool VerzeichnisAnlegen(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t schraeg = pfad.rfind('/');
    if (schraeg != std::string::npos && schraeg > 0) VerzeichnisAnlegen(pfad.substr(0, schraeg));
    return ::mkdir(pfad.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string Heimverzeichnis() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

}  // namespace

std::string DateiVerzeichnis(const std::string& programmVerzeichnis) {
    std::string verzeichnis = programmVerzeichnis.empty() ? std::string(".") : programmVerzeichnis;
    while (verzeichnis.size() > 1 && verzeichnis.back() == '/') verzeichnis.pop_back();
    const std::string mitStrich = verzeichnis == "/" ? verzeichnis : verzeichnis + "/";
    if (::access((mitStrich + "TARIMET.INI").c_str(), F_OK) == 0 || ::access(verzeichnis.c_str(), W_OK) == 0)
        return mitStrich;

    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string basis = (xdg && xdg[0] == '/') ? std::string(xdg) : Heimverzeichnis() + "/.local/share";
    while (basis.size() > 1 && basis.back() == '/') basis.pop_back();
    const std::string daten = basis + "/AOL-Kostrix";
    VerzeichnisAnlegen(daten);
    return daten + "/";
}

Dateinamen DateinamenIn(const std::string& verzeichnis) {
    std::error_code fehler;
    const std::filesystem::path absolut = std::filesystem::absolute(verzeichnis, fehler);
    Dateinamen d;
    d.verzeichnis = fehler ? verzeichnis : absolut.lexically_normal().string();
    if (d.verzeichnis.empty() || d.verzeichnis.back() != '/') d.verzeichnis += '/';
    d.ini = d.verzeichnis + "TARIMET.INI";
    d.log = d.verzeichnis + "TARIMET.LOG";
    return d;
}
