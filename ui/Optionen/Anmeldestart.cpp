// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Optionen/Anmeldestart.h"

#include <QCoreApplication>

#include "core/Autostart.h"

// Takes the directory with its slash from iniPfad ("/a/b.ini" gives "/a/", a bare "b.ini" gives
// "./") for this program's autostart entry.
void AnmeldestartSetzen(bool an, const std::string& iniPfad) {
    const size_t schraeg = iniPfad.rfind('/');
    const std::string verzeichnis = schraeg == std::string::npos ? std::string("./") : iniPfad.substr(0, schraeg + 1);
    AutostartSetzen(an, QCoreApplication::applicationFilePath().toStdString(), verzeichnis);
}
