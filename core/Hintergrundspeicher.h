// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/Messzustand.h"
#include "core/Speicher.h"

// The engine's saves, written by a thread of their own so that the timer never waits for the
// disk. Each save takes a snapshot of the state on the caller's (the timer's) thread and hands
// it to the writer, which writes the files in the order the saves were asked for, each as the
// atomic replacement of Dateispeicher. A save asked for while an earlier one of the same kind
// and the same entry still waits is folded into it, so the writer always writes the latest
// state and never falls behind; a save of another entry, or an annulment, is kept apart.
//
// Every other operation of the Dateispeicher (the windows' loads and saves, the end of the
// program) first waits until the saves asked for have reached the files (SchreiberAnmelden).
//
// Every save that reaches the writer ends in one Ergebnis, in both ways of running:
// Nebenher: a save returns at once; its Ergebnis waits to be fetched on the caller's thread
// (ErgebnisseAbholen). The private entry's count is taken up in memory when the save is asked
// for, so the next save numbers on from it whether or not this one reaches the file.
// Abwartend: a save returns once its Ergebnis is there (the simulator: every run gives the same
// output and files). A refused one is then thrown to the caller as SchreibFehler, as the
// Dateispeicher throws it, and memory stays as it was; a written one waits to be fetched as above.
//
// Threads: the caller's thread (the window's, or the simulator's) asks for saves, waits, fetches
// and sets the functions; the writer thread (Schreiben) takes the saves from the queue and
// writes them through the Dateispeicher's writer's door (the ...Aus operations).
class Hintergrundspeicher : public ZaehlerSpeicher {
public:
    enum class Gangart { Nebenher, Abwartend };

    // What one finished save did: the files written, or the error text of a refused write.
    struct Ergebnis {
        std::vector<std::string> geschrieben;
        std::string fehler;
        std::exception_ptr ausnahme;  // the refusal itself, thrown again to a caller that waits
    };

    Hintergrundspeicher(Messzustand& z, Dateispeicher& dateien, Gangart gangart);
    ~Hintergrundspeicher() override;  // waits for the last save
    Hintergrundspeicher(const Hintergrundspeicher&) = delete;
    Hintergrundspeicher& operator=(const Hintergrundspeicher&) = delete;

    void GesamtLesen() override;  // on the caller's thread, once the saves asked for are written
    void ZaehlerSpeichern() override;
    void PrivatEintragSchreiben() override;
    void AnnullierungSpeichern() override;

    // Returns once every save asked for so far has reached the files (or failed).
    void Abwarten();
    // The outcomes of the saves finished since the last call, in their order.
    bool ErgebnisseDa() const;
    std::vector<Ergebnis> ErgebnisseAbholen();
    // Nebenher: called on the writer thread whenever a save was refused, so that the caller's
    // thread can be woken to fetch the outcomes. The outcomes of saves that went through wait
    // until they are fetched anyway (at the next tick).
    void BeiErgebnis(std::function<void()> wecken);

    // Nebenher: a save wakes the writer at once, unless the caller gives a way to do it later
    // (`spaeter`, called inside the save on the caller's thread, once for the saves that have
    // come since the last Anstossen) and then calls Anstossen once its step is done: waking a
    // thread can hold the waker for milliseconds on a busy virtual machine, and a tick must not
    // wait for that. An empty function takes the promise back. The writer sleeps until woken.
    void AnstossZusagen(std::function<void()> spaeter);
    void Anstossen();

private:
    enum class Art { Zaehler, Privat, Annullierung };
    struct Auftrag {
        explicit Auftrag(Art a) : art(a) {}
        Art art;
        int16_t logbuch = 0, eintrag = 0;  // the entry it writes: general (0, LogbuchIndex) or private
        TDateTime start = 0;               // the connection whose general entry it is
        std::shared_ptr<const Messzustand> stand;
        uint64_t nummer = 0;
    };

    void Anfordern(Auftrag auftrag);
    static bool GleicherEintrag(const Auftrag& a, const Auftrag& b);
    static bool SelbeDatei(Art a, Art b);
    void Schreiben();  // the writer thread
    Ergebnis Ausfuehren(const Auftrag& auftrag);

    Messzustand& z_;          // the caller's thread only: the writer sees nothing but snapshots
    Dateispeicher& dateien_;  // its ...Aus operations on the writer thread, the rest on the caller's
    const Gangart gangart_;

    // Guarded by m_. The writer waits on arbeit_ for saves or the end, the caller on fertig_
    // for the queue to run empty.
    mutable std::mutex m_;
    std::condition_variable arbeit_, fertig_;
    std::deque<Auftrag> warteschlange_;
    bool schreibt_ = false;             // the writer is inside a save it took from the queue
    std::function<void()> spaeter_;     // set: Anstossen wakes the writer, not each save
    bool ende_ = false;                 // the destructor asks the writer to return
    uint64_t naechsteNummer_ = 1;
    std::vector<Ergebnis> ergebnisse_;  // finished, not yet fetched
    std::function<void()> wecken_;

    std::atomic<bool> ungeweckt_{false};  // saves wait that the writer was not woken for
    std::thread faden_;                   // the writer, from the constructor to the destructor
};
