#pragma once
#include <string>

// The one place that decides where TARIMET.INI and TARIMET.LOG live.

// The program's directory when it already holds TARIMET.INI or is writable, otherwise the
// user's data directory ($XDG_DATA_HOME or ~/.local/share, then "AOL-Kostrix"), created when
// missing. Returns the directory with a trailing "/".
std::string DateiVerzeichnis(const std::string& programmVerzeichnis);

// The full names of the two files in `verzeichnis`. A relative directory is made absolute, so
// that a refused write names the whole path.
struct Dateinamen {
    std::string verzeichnis;  // absolute, with a trailing "/"
    std::string ini, log;
};
Dateinamen DateinamenIn(const std::string& verzeichnis);
