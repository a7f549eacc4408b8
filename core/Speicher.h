// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AtomareDatei.h"
#include "core/Messzustand.h"
#include "core/Profilvorrat.h"
#include "core/Schnittstellen.h"

// The highest entry number of a logbook: its count is a signed 16-bit number.
inline constexpr int16_t kLogbuchGrenze = 32767;
// What the user is told, once, when a connection finds a logbook full.
std::string LogbuchVollText();
std::string PrivatLogbuchVollText(const std::string& name);

// The storage calls of the metering engine.
class ZaehlerSpeicher {
public:
    virtual ~ZaehlerSpeicher() = default;
    virtual void GesamtLesen() = 0;
    virtual void ZaehlerSpeichern() = 0;
    virtual void PrivatEintragSchreiben() = 0;
    // After a connection was annulled: stores the lowered LogbuchIndex and private entry count,
    // so that a crash before the next save does not leave the annulled entry in the logbooks.
    virtual void AnnullierungSpeichern() = 0;
};

// Every storage operation on TARIMET.INI (IniPfad) and TARIMET.LOG (LogPfad). Each operation
// opens its file by its full name, changes it as one atomic replacement and closes it again;
// nothing of either file is cached. A refused write throws SchreibFehler and leaves the values
// in memory as they were before the call.
class Dateispeicher : public ZaehlerSpeicher {
public:
    Dateispeicher(Messzustand& z, Uhr& uhr);

    // The clock this storage was given; the windows that work on it date their printouts by it.
    Uhr& Zeitgeber() const { return uhr_; }

    // Once at program start, before the first read: removes the temporary files that saves cut
    // off by a crash left beside the two files. Returns what the user must be told about them:
    // one text for each of the two that is no regular file (never read, every save refused).
    std::vector<std::string> DateienVorbereiten();

    // TARIMET.INI
    void GesamtLesen() override;
    void EinstellungenLesen();
    void ProgrammSpeichern();  // PositionX/PositionY as held in the state (the window keeps them current)
    void TarifeSpeichern();
    void ZaehlerSpeichern() override;
    void AnnullierungSpeichern() override;
    void LogbuchLoeschen();
    // How often the general logbook was cleared in this run: each clearing begins a period.
    int Loeschungen() const { return loeschungen_; }
    std::string LogbuchEintragLesen(int nummer) const;  // "" when missing
    std::vector<std::string> LogbuchEintraegeLesen(int anzahl) const;  // entries 1..anzahl, one read of the file

    // TARIMET.LOG
    void PrivatKatalogLesen();
    void PrivatKatalogSpeichern();
    void PrivatEintragSchreiben() override;
    void PrivatBemerkungenSpeichern(const std::vector<std::string>& bemerkungen);  // entry i = bemerkungen[i-1]
    // Takes the first free place. Throws std::runtime_error (German text) when no place is free,
    // and std::invalid_argument for a name that would read back as "???", the mark of a free place.
    void PrivatLogbuchAnlegen(const std::string& name);
    // These three do nothing while no private logbook (1..5) is active.
    void PrivatLogbuchUmbenennen(const std::string& name);  // std::invalid_argument as above
    void PrivatLogbuchLoeschen();
    void PrivatLogbuchLeeren();
    std::string PrivatEintragLesen(int logbuch, int nummer) const;  // "" when missing
    std::vector<std::string> PrivatEintraegeLesen(int logbuch, int anzahl) const;  // entries 1..anzahl

    // The engine's three saves from a snapshot of the state instead of the shared one, for a
    // writer on another thread (Hintergrundspeicher). They change nothing in memory, do not wait
    // (see VorDateizugriff) and must not run while another operation of this object runs.
    // PrivatEintragSchreibenAus writes entry PrivatEintragNummer(stand) and that count.
    void ZaehlerSpeichernAus(const Messzustand& stand);
    void PrivatEintragSchreibenAus(const Messzustand& stand);
    void AnnullierungSpeichernAus(const Messzustand& stand);
    // Run on the caller's thread at the start of every other operation, before it opens a file:
    // lets saves still on their way from another thread reach the files first, so that no
    // operation reads an older file or replaces a newer one.
    void VorDateizugriff(std::function<void()> abwarten);

private:
    void Abwarten() const;
    void LogbuchLeeren(TDateTime jetzt);  // LogbuchLoeschen after the archive is written

    Messzustand& z_;
    Uhr& uhr_;
    int loeschungen_ = 0;
    // Startzeit of the last annulled connection. Its entry number went back to the connection
    // before it, whose line a later ZaehlerSpeichern (OK in the options) must not overwrite.
    TDateTime annulliertStart_ = 0;
    std::function<void()> abwarten_;
    Profilvorrat vorrat_;  // the files as the engine's saves wrote them last
};

// The number of the private entry that PrivatEintragSchreiben writes from state z: the active
// logbook's count, plus one while PrivatEintrag.Neu (a new entry); 0 when there is nothing to
// write (no active logbook, or a new entry in a full one).
int16_t PrivatEintragNummer(const Messzustand& z);
