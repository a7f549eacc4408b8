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

// The storage calls of the metering engine: made at once by the Dateispeicher, handed to a
// writer thread by the Hintergrundspeicher.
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
// reads its file by its full name and writes it back as one atomic replacement (Profil,
// AtomareDatei). The engine's saves keep the profile they wrote last and use it again while the
// file on disk is still the one they wrote (Profilvorrat); every other operation reads the file
// anew, so an edit by hand or by another window is seen at once. A refused write throws
// SchreibFehler and leaves the values in memory as they were before the call.
//
// Two threads may use one object: the caller's (the window's or the simulator's: every public
// operation but the three ...Aus) and the writer's (Hintergrundspeicher: only the three ...Aus,
// one at a time). What the two share - the files, the kept profiles and the mark of the last
// annulled connection - sits with the state behind the Pforte below: an operation reaches it
// only through one of the Pforte's two doors, so that no operation can touch it without
// passing the wait.
class Dateispeicher : public ZaehlerSpeicher {
public:
    Dateispeicher(Messzustand& z, Uhr& uhr);

    // The clock this storage was given; the windows that work on it date their printouts by it.
    Uhr& Zeitgeber() const { return uhr_; }

    // Once at program start, before the first read: removes the temporary files that saves cut
    // off by a crash left beside the two files, and looks whether each can be read. A file that
    // exists but cannot be read (no permission, an I/O error, no regular file) is never replaced:
    // every save into it is refused, and nothing it would hold is taken from its defaults.
    struct Dateibefund {
        std::vector<std::string> meldungen;  // what the user must be told, one text per such file
        bool iniLesbar = true, logLesbar = true;
    };
    Dateibefund DateienVorbereiten();

    // TARIMET.INI
    void GesamtLesen() override;
    void EinstellungenLesen();
    void ProgrammSpeichern();  // PositionX/PositionY as held in the state (the window keeps them current)
    void TarifeSpeichern();
    void ZaehlerSpeichern() override;
    void AnnullierungSpeichern() override;
    void LogbuchLoeschen();
    // How often the general logbook was cleared in this run: each clearing begins a period.
    // Asked at every tick: it does not wait for the writer.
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

    // The writer's door: the engine's three saves from a snapshot of the state instead of the
    // shared one, on the writer thread (Hintergrundspeicher). They change nothing in memory and
    // do not wait. PrivatEintragSchreibenAus writes entry PrivatEintragNummer(stand) and that count.
    void ZaehlerSpeichernAus(const Messzustand& stand);
    void PrivatEintragSchreibenAus(const Messzustand& stand);
    void AnnullierungSpeichernAus(const Messzustand& stand);

    // The writer that saves into this object, set while it runs (empty: none). `abwarten` is
    // called on the caller's thread before every other operation and returns once the saves
    // asked for so far have reached the files, so that no operation reads an older file or
    // replaces a newer one.
    void SchreiberAnmelden(std::function<void()> abwarten);

private:
    // What the caller's operations work on, and what of it the writer's saves share.
    struct Bestand {
        explicit Bestand(Messzustand& zustand) : z(zustand) {}
        Messzustand& z;  // the caller's thread only: the writer's saves get a snapshot
        // Startzeit of the last annulled connection. Its entry number went back to the
        // connection before it, whose line a later ZaehlerSpeichern (OK in the options) must
        // not overwrite.
        TDateTime annulliertStart = 0;
        Profilvorrat vorrat;  // the files as the engine's saves wrote them last

        // Reads the file at `pfad`, lets `aendern` change the profile, and replaces the file.
        template <typename F>
        void Aendern(const std::string& pfad, F&& aendern);
    };

    // Holds the Bestand; its two doors are the only ways to it. The two threads never use it
    // at the same time: saves are asked for on the caller's thread only, and the caller's door
    // returns once the writer has nothing left to write, so the writer is idle for as long as
    // the caller's operation runs (the wait goes through the writer's mutex, which also makes
    // the writer's last changes visible). No lock is held while an operation runs.
    class Pforte {
    public:
        explicit Pforte(Messzustand& z) : bestand_{z} {}
        // The caller's thread, at the start of every operation: waits for the writer first.
        // Never on the writer thread, which would wait for itself.
        Bestand& Eintreten() const;
        // The writer thread, inside one of its saves.
        Bestand& Schreibend() const { return bestand_; }
        std::function<void()> abwarten;  // see SchreiberAnmelden

    private:
        mutable Bestand bestand_;
    };

    void LogbuchLeeren(Bestand& b, TDateTime jetzt);  // LogbuchLoeschen after the archive is written
    // Writes the catalogue of `neu` (and erases the entries of place `geloescht`, 0: none),
    // then takes the catalogue into memory.
    static void KatalogErsetzen(Bestand& b, const Messzustand& neu, int16_t geloescht = 0);

    Uhr& uhr_;
    int loeschungen_ = 0;  // the caller's thread only
    Pforte pforte_;
};

// The number of the private entry that PrivatEintragSchreiben writes from state z: the active
// logbook's count, plus one while PrivatEintrag.Neu (a new entry); 0 when there is nothing to
// write (no active logbook, or a new entry in a full one).
int16_t PrivatEintragNummer(const Messzustand& z);
