// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Hintergrundspeicher.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

Hintergrundspeicher::Hintergrundspeicher(Messzustand& z, Dateispeicher& dateien, Gangart gangart)
    : z_(z), dateien_(dateien), gangart_(gangart) {
    faden_ = std::thread([this] { Schreiben(); });
    dateien_.SchreiberAnmelden([this] { Abwarten(); });
}

Hintergrundspeicher::~Hintergrundspeicher() {
    dateien_.SchreiberAnmelden({});
    {
        std::unique_lock<std::mutex> lock(m_);
        if (!warteschlange_.empty()) arbeit_.notify_one();
        fertig_.wait(lock, [this] { return warteschlange_.empty() && !schreibt_; });
        ende_ = true;
    }
    arbeit_.notify_one();
    faden_.join();
}

void Hintergrundspeicher::GesamtLesen() { dateien_.GesamtLesen(); }

void Hintergrundspeicher::ZaehlerSpeichern() {
    Auftrag a{Art::Zaehler};
    a.eintrag = z_.LogbuchIndex;
    a.start = z_.Startzeit;
    Anfordern(std::move(a));
}

void Hintergrundspeicher::PrivatEintragSchreiben() {
    const int16_t index = z_.PrivatIndex;
    const int16_t nummer = PrivatEintragNummer(z_);
    if (nummer == 0) return;
    Auftrag a{Art::Privat};
    a.logbuch = index;
    a.eintrag = nummer;
    Anfordern(std::move(a));
    // As the Dateispeicher takes it up once the entry is written (Abwartend a refused save has
    // thrown before this line, so memory stays as it was).
    z_.PrivatEintraege[static_cast<size_t>(index)] = nummer;
    z_.PrivatEintrag.Neu = false;
}

void Hintergrundspeicher::AnnullierungSpeichern() { Anfordern(Auftrag{Art::Annullierung}); }

bool Hintergrundspeicher::GleicherEintrag(const Auftrag& a, const Auftrag& b) {
    return a.art == b.art && a.art != Art::Annullierung && a.logbuch == b.logbuch && a.eintrag == b.eintrag &&
           a.start == b.start;
}

bool Hintergrundspeicher::SelbeDatei(Art a, Art b) {
    // Counters and the general logbook live in TARIMET.INI, private entries in TARIMET.LOG; an
    // annulment writes both.
    return a == b || a == Art::Annullierung || b == Art::Annullierung;
}

void Hintergrundspeicher::Anfordern(Auftrag auftrag) {
    auftrag.stand = std::make_shared<const Messzustand>(z_);
    {
        std::unique_lock<std::mutex> lock(m_);
        auftrag.nummer = naechsteNummer_++;
        bool gefaltet = false;
        // Fold into the waiting save of the same entry, unless a save of the same file lies
        // after it: writing the newer state earlier would then change what that one overwrites.
        for (auto it = warteschlange_.rbegin(); it != warteschlange_.rend(); ++it) {
            if (GleicherEintrag(*it, auftrag)) {
                it->stand = auftrag.stand;
                it->nummer = auftrag.nummer;
                gefaltet = true;
                break;
            }
            if (SelbeDatei(it->art, auftrag.art)) break;
        }
        if (!gefaltet) warteschlange_.push_back(auftrag);
        if (gangart_ == Gangart::Abwartend) {
            arbeit_.notify_one();
            fertig_.wait(lock, [this] { return warteschlange_.empty() && !schreibt_; });
            // The last outcome is this save's: a refusal goes back to the caller instead.
            if (ergebnisse_.empty() || !ergebnisse_.back().ausnahme) return;
            const std::exception_ptr ausnahme = ergebnisse_.back().ausnahme;
            ergebnisse_.pop_back();
            lock.unlock();
            std::rethrow_exception(ausnahme);
        }
        if (spaeter_) {
            if (!ungeweckt_.exchange(true, std::memory_order_acq_rel)) {
                const std::function<void()> spaeter = spaeter_;
                lock.unlock();
                spaeter();
            }
            return;
        }
    }
    arbeit_.notify_one();
}

void Hintergrundspeicher::AnstossZusagen(std::function<void()> spaeter) {
    {
        std::lock_guard<std::mutex> lock(m_);
        spaeter_ = std::move(spaeter);
        if (spaeter_) return;
    }
    Anstossen();
}

void Hintergrundspeicher::Anstossen() {
    if (!ungeweckt_.exchange(false, std::memory_order_acq_rel)) return;
    arbeit_.notify_one();
}

void Hintergrundspeicher::BeiErgebnis(std::function<void()> wecken) {
    std::lock_guard<std::mutex> lock(m_);
    wecken_ = std::move(wecken);
}

void Hintergrundspeicher::Abwarten() {
    std::unique_lock<std::mutex> lock(m_);
    if (!warteschlange_.empty()) arbeit_.notify_one();  // the saves may not have woken it
    fertig_.wait(lock, [this] { return warteschlange_.empty() && !schreibt_; });
}

bool Hintergrundspeicher::ErgebnisseDa() const {
    std::lock_guard<std::mutex> lock(m_);
    return !ergebnisse_.empty();
}

std::vector<Hintergrundspeicher::Ergebnis> Hintergrundspeicher::ErgebnisseAbholen() {
    std::lock_guard<std::mutex> lock(m_);
    return std::exchange(ergebnisse_, {});
}

Hintergrundspeicher::Ergebnis Hintergrundspeicher::Ausfuehren(const Auftrag& auftrag) {
    const Messzustand& s = *auftrag.stand;
    Ergebnis e;
    try {
        switch (auftrag.art) {
            case Art::Zaehler:
                dateien_.ZaehlerSpeichernAus(s);
                e.geschrieben = {s.IniPfad};
                break;
            case Art::Privat:
                dateien_.PrivatEintragSchreibenAus(s);
                e.geschrieben = {s.LogPfad};
                break;
            case Art::Annullierung:
                dateien_.AnnullierungSpeichernAus(s);
                e.geschrieben = {s.IniPfad};
                if (s.PrivatIndex > 0) e.geschrieben.push_back(s.LogPfad);
                break;
        }
    } catch (const std::exception& f) {
        e.geschrieben.clear();
        e.fehler = f.what();
        e.ausnahme = std::current_exception();
    }
    return e;
}

void Hintergrundspeicher::Schreiben() {
    // The writer gives way to the timer: as a batch thread it does not take the processor from
    // the timer when a save wakes it, and when the machine is busy a save may come a little
    // later, a tick must not.
    (void)::pthread_setname_np(::pthread_self(), "Speicher");  // named for the benchmarks' count of wake-ups
    sched_param keine{};
    (void)::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &keine);
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        arbeit_.wait(lock, [this] { return ende_ || !warteschlange_.empty(); });
        if (warteschlange_.empty()) return;  // the end, with nothing left to write
        const Auftrag auftrag = std::move(warteschlange_.front());
        warteschlange_.pop_front();
        schreibt_ = true;
        lock.unlock();

        Ergebnis e = Ausfuehren(auftrag);

        lock.lock();
        schreibt_ = false;
        const bool verweigert = e.ausnahme != nullptr;
        ergebnisse_.push_back(std::move(e));
        if (verweigert && gangart_ == Gangart::Nebenher && wecken_) wecken_();
        if (warteschlange_.empty()) fertig_.notify_all();
    }
}
