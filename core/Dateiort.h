// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

// The one place that decides where TARIMET.INI and TARIMET.LOG live. In this order:
//  1. the directory given on the command line (--verzeichnis);
//  2. the program's own directory when it already holds TARIMET.INI (a portable install, as
//     the Windows program kept its files);
//  3. the user's data directory: $XDG_DATA_HOME/aol-kostrix when XDG_DATA_HOME is an absolute
//     path, otherwise ~/.local/share/aol-kostrix.
// Every directory is returned with one trailing "/".

// The rule itself, on given facts; touches nothing. An empty `befehlszeile` means none given.
std::string DateiortWaehlen(const std::string& befehlszeile, const std::string& programmVerzeichnis,
                            bool iniImProgrammVerzeichnis, const std::string& xdgDataHome,
                            const std::string& heimVerzeichnis);

// The rule on this machine: looks for TARIMET.INI, reads XDG_DATA_HOME and HOME. Creates
// nothing.
std::string DateiortBestimmen(const std::string& programmVerzeichnis, const std::string& befehlszeile = "");

// As DateiortBestimmen, and creates the user's data directory (with its parents, mode 0700)
// when the files are to live there and it is missing. A directory that cannot be created is
// still returned: the first save then reports that it cannot write there.
std::string DateiVerzeichnis(const std::string& programmVerzeichnis, const std::string& befehlszeile = "");

// Creates the directory `pfad` (no trailing "/") with its missing parents, each of mode 0700.
// True when it exists as a directory afterwards.
bool VerzeichnisAnlegen(const std::string& pfad);

// Why `pfad`, given as the folder of the files, cannot be one: "das Verzeichnis X gibt es nicht",
// "X ist kein Verzeichnis, sondern eine Datei", or the system's reason when it cannot be reached;
// nullopt when it is a folder.
std::optional<std::string> KeinVerzeichnis(const std::string& pfad);

// When the folder `verzeichnis` is missing: the text that names why it is not there and cannot
// be made ("Der Ordner X kann nicht angelegt werden: <reason>."), the reason being that of the
// nearest folder above it that exists (no permission, read-only, no folder). nullopt when it
// exists.
std::optional<std::string> OrdnerFehlt(const std::string& verzeichnis);

// The home directory: $HOME, else the password database's entry, else "/".
std::string Heimverzeichnis();

// The full names of the two files in `verzeichnis`. A relative directory is made absolute, so
// that a refused write names the whole path.
struct Dateinamen {
    std::string verzeichnis;  // absolute, with a trailing "/"
    std::string ini, log;
};
Dateinamen DateinamenIn(const std::string& verzeichnis);
