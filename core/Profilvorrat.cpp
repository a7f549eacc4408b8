// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Profilvorrat.h"

#include <sys/stat.h>

// Reuse of a loaded profile rests on comparing two stat snapshots: Gespeichert notes one after a
// save, and Holen takes another before handing the kept profile out again.
bool Profilvorrat::Kennung::operator==(const Kennung& k) const {
    return geraet == k.geraet && inode == k.inode && groesse == k.groesse && geaendert.tv_sec == k.geaendert.tv_sec &&
           geaendert.tv_nsec == k.geaendert.tv_nsec && status.tv_sec == k.status.tv_sec &&
           status.tv_nsec == k.status.tv_nsec;
}

std::optional<Profilvorrat::Kennung> Profilvorrat::KennungLesen(const std::string& pfad) {
    struct stat st {};
    // A missing file or one that is not regular has no identity, so Holen reads anew and
    // Gespeichert drops the entry.
    if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Kennung{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

Profil& Profilvorrat::Holen(const std::string& pfad) {
    auto it = vorrat_.find(pfad);
    if (it != vorrat_.end()) {
        const std::optional<Kennung> jetzt = KennungLesen(pfad);
        // With 19999 changed lines the profile is still reused; at 20000 it is dropped although
        // the file matches.
        if (jetzt && *jetzt == it->second.kennung && it->second.profil.GeaenderteZeilen() < kGrenzeGeaenderteZeilen)
            return it->second.profil;
        vorrat_.erase(it);
    }
    // The identity stays zeroed until Gespeichert fills it in after the save.
    return vorrat_.emplace(pfad, Eintrag{Profil::Laden(pfad), {}}).first->second.profil;
}

void Profilvorrat::Gespeichert(const std::string& pfad) {
    const auto it = vorrat_.find(pfad);
    if (it == vorrat_.end()) return;
    if (const std::optional<Kennung> k = KennungLesen(pfad)) it->second.kennung = *k;
    else vorrat_.erase(it);
}
