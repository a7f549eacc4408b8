// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LogbuchArchiv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "core/AtomareDatei.h"
#include "core/CsvExport.h"
#include "core/Profil.h"

namespace {

// lstat does not follow links, so a symbolic link that points nowhere still occupies its name.
bool Vorhanden(const std::string& pfad) {
    struct stat st {};
    return lstat(pfad.c_str(), &st) == 0;
}

bool Ziffern(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "Logbuch-JJJJ-MM-TT.csv" or "Logbuch-JJJJ-MM-TT-n.csv", as LogbuchArchivieren names them.
bool Archivname(std::string_view name) {
    constexpr std::string_view anfang = "Logbuch-", ende = ".csv";
    // The length test comes first: at least 8 + 10 + 4 = 22 characters keep the cuts and the fixed
    // indexes below inside the name.
    if (name.size() < anfang.size() + 10 + ende.size() || !name.starts_with(anfang) || !name.ends_with(ende)) return false;
    const std::string_view datum = name.substr(anfang.size(), 10);
    if (!Ziffern(datum.substr(0, 4)) || datum[4] != '-' || !Ziffern(datum.substr(5, 2)) || datum[7] != '-' ||
        !Ziffern(datum.substr(8, 2)))
        return false;
    // What stands between date and ending: empty for the first archive of a day, "-2" for the
    // second. A lone "-" fails, because Ziffern refuses an empty text.
    const std::string_view rest = name.substr(anfang.size() + 10, name.size() - anfang.size() - 10 - ende.size());
    return rest.empty() || (rest[0] == '-' && Ziffern(rest.substr(1)));
}

}  // namespace

std::string ArchivVerzeichnis(const Messzustand& z) {
    // A path without "/" yields the relative folder "Archiv/".
    const size_t schraeg = z.IniPfad.rfind('/');
    const std::string ordner = schraeg == std::string::npos ? std::string() : z.IniPfad.substr(0, schraeg + 1);
    return ordner + "Archiv/";
}

std::string LogbuchArchivieren(const Messzustand& z, const std::vector<std::string>& eintraege, TDateTime heute) {
    const std::string ordner = ArchivVerzeichnis(z);
    VerwaisteArchiveEntfernen(z);
    // Remembers whether this call made the folder, which decides the cleanup after a failed write.
    // An existing folder (EEXIST) is the usual case and no error.
    const bool angelegt = ::mkdir(ordner.c_str(), 0700) == 0;
    if (!angelegt && errno != EEXIST) {
        // Without the folder of TARIMET.INI nothing of the clearing could be saved either:
        // name the file the user knows.
        const int fehler = errno;
        throw SchreibFehler(fehler == ENOENT || fehler == ENOTDIR ? z.IniPfad : ordner, SystemGrund(fehler));
    }

    const Datum d = DekodiereDatum(heute);
    char name[64];
    std::snprintf(name, sizeof name, "Logbuch-%04d-%02d-%02d", d.jahr, d.monat, d.tag);
    std::string pfad = ordner + name + ".csv";
    // The first name has no number, so counting starts at 2 and stops at the first free name.
    for (int n = 2; Vorhanden(pfad); ++n) pfad = ordner + name + "-" + std::to_string(n) + ".csv";

    try {
        AtomarSchreiben(pfad, AllgemeinesLogbuchCsv(eintraege, &z.Gesamt));
    } catch (const SchreibFehler&) {
        // Only a folder made by this call is removed; one that was there before stays, even when
        // empty.
        if (angelegt) ::rmdir(ordner.c_str());
        throw;
    }
    return pfad;
}

void VerwaisteArchiveEntfernen(const Messzustand& z) { VerwaisteEntfernenIn(ArchivVerzeichnis(z), Archivname); }

void ArchivZuruecknehmen(const std::string& archiv) {
    ::unlink(archiv.c_str());
    const size_t schraeg = archiv.rfind('/');
    // rmdir refuses a folder that still holds files, so earlier archives keep theirs and the
    // failure needs no handling.
    if (schraeg != std::string::npos) ::rmdir(archiv.substr(0, schraeg).c_str());
}
