// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "core/Messzustand.h"

// The CSV of a logbook as the export writes it, read from the files named in the state
// (IniPfad, LogPfad): the general logbook for `privat` 0, else private logbook 1..5.
// Reads only, so it may run beside a meter on the same files. An empty name or an unused place
// gives the header row alone.
std::string LogbuchCsvLesen(const Messzustand& z, int privat);

// `aol-kostrix --csv DATEI [--privat N]`: writes that CSV atomically to `datei`. Returns the
// German message of a failure, empty when the file was written.
std::string LogbuchExportieren(const std::string& iniPfad, const std::string& logPfad, const std::string& datei,
                               int privat);
