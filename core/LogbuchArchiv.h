// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "core/DatumZeit.h"
#include "core/Messzustand.h"

// Before the general logbook is cleared, its entries and the period totals go into the folder
// "Archiv" beside TARIMET.INI as "Logbuch-JJJJ-MM-TT.csv" (the day of the clearing; a second
// clearing on the same day gets "-2", "-3", ... so that no archive is ever overwritten).

// The folder of the archives, with a trailing "/".
std::string ArchivVerzeichnis(const Messzustand& z);

// Writes the archive of the logbook's entries (entry i = eintraege[i-1]) and the totals of
// Gesamt as one atomic file and returns its full name. Throws SchreibFehler (naming the folder or the file) when it cannot be written; the
// clearing must then not go on.
std::string LogbuchArchivieren(const Messzustand& z, const std::vector<std::string>& eintraege, TDateTime heute);

// Removes what archives cut off by a crash left in the archive folder: the temporary files of
// the archives' own names ("Logbuch-JJJJ-MM-TT[-n].csv") of processes that no longer run.
void VerwaisteArchiveEntfernen(const Messzustand& z);

// Takes back an archive whose clearing then failed: removes the file, and the folder when
// nothing else is in it.
void ArchivZuruecknehmen(const std::string& archiv);
