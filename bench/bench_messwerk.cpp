// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the metering engine's timer tick.
//
// (a) A plain online tick (no unit boundary, storage and probes that do nothing) against the two
//     things every tick must at least do with the system clock, measured in the same run: one
//     local-time read of the current time (clock_gettime + localtime_r) and one clock_gettime.
//     The counters "zu_localtime_r" and "zu_clock_gettime" are tick time / baseline time. Once
//     with the system clock (what the meter really does) and once with a clock that is only moved.
// (b) A month of connections, 30 evenings of three hours with 195 ms ticks, simulated on a moved
//     clock with in-memory storage: ticks per second and simulated seconds per real second.
//
// `bench_messwerk --zaehlen=N` instead runs N plain ticks and N of each baseline in functions of
// their own, for instruction counts under valgrind --tool=callgrind (bench/takt_callgrind.sh).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include "tests/hilfen/AnsichtZustand.h"
#include "core/Messwerk.h"
#include "core/Ortszeit.h"
#include "core/SystemUhr.h"

namespace {

class GestellteUhr : public Uhr {
public:
    TDateTime tag = KodiereDatumZeit({1997, 3, 1});
    int64_t ms = 19LL * 3600 * 1000;  // local milliseconds since that midnight
    int64_t lauf = 0;                 // elapsed time
    Zeitpunkt Jetzt() override { return {tag + static_cast<double>(ms) / 86400000.0, lauf}; }
    void Vor(int64_t d) {
        ms += d;
        lauf += d;
    }
};

// The system clock as the meter sees it: every reading as SystemUhr makes it, but each tick
// 195 ms later than the one before, so that the time zone is asked about every fifth tick as on
// the real timer (a tight loop of SystemUhr readings would stay within one second for thousands
// of ticks).
class Systemuhr195 : public Uhr {
public:
    int64_t versatz = 0;
    Zeitpunkt Jetzt() override {
        timespec wand{}, lauf{};
        clock_gettime(CLOCK_REALTIME, &wand);
        clock_gettime(CLOCK_BOOTTIME, &lauf);
        Zeitpunkt p;
        p.lokal = ortszeit_.Lokal(static_cast<int64_t>(wand.tv_sec) * 1000 + wand.tv_nsec / 1000000 + versatz);
        p.monotonMs = static_cast<int64_t>(lauf.tv_sec) * 1000 + lauf.tv_nsec / 1000000 + versatz;
        return p;
    }
    void Vor(int64_t d) { versatz += d; }

private:
    Ortszeit ortszeit_;
};

class OnlineTraeger : public Traegersonde {
public:
    bool online = true;
    uint8_t ModemStatusLesen() override { return online ? 0xB0 : 0x30; }
};

class DraussenSonde : public FreibereichSonde {
public:
    bool ImFreienBereich() override { return false; }
};

class StillerSignalgeber : public Signalgeber {
public:
    void Piep() override {}
};

class NullSpeicher : public ZaehlerSpeicher {
public:
    void GesamtLesen() override {}
    void ZaehlerSpeichern() override {}
    void PrivatEintragSchreiben() override {}
    void AnnullierungSpeichern() override {}
};

// Keeps what the files would hold.
class SpeicherImSpeicher : public ZaehlerSpeicher {
public:
    explicit SpeicherImSpeicher(Messzustand& z) : z_(z) {}
    void GesamtLesen() override {
        z_.Gesamt = gesamt_;
        z_.ZusatzFreidauer = zusatz_;
    }
    void ZaehlerSpeichern() override {
        gesamt_ = z_.Gesamt;
        zusatz_ = z_.ZusatzFreidauer;
        logbuch_[z_.LogbuchIndex] = {z_.Startzeit, z_.Endzeit, z_.Aktuell};
    }
    void PrivatEintragSchreiben() override {
        if (z_.PrivatEintrag.Neu) {
            ++z_.PrivatEintraege[z_.PrivatIndex];
            z_.PrivatEintrag.Neu = false;
        }
        privat_[z_.PrivatEintraege[z_.PrivatIndex]] = z_.PrivatEintrag;
    }
    void AnnullierungSpeichern() override {}

private:
    struct Eintrag {
        TDateTime start, ende;
        TZaehler zaehler;
    };
    Messzustand& z_;
    TZaehler gesamt_{};
    int32_t zusatz_ = 0;
    std::map<int, Eintrag> logbuch_;
    std::map<int, TPrivatEintrag> privat_;
};

void TarifeSetzen(Messzustand& z) {
    z.trenner = {".", ":"};
    for (int h = 0; h < 24; ++h) {
        z.TarifWerktags[h] = h >= 9 && h < 18 ? 90 : h >= 18 && h < 21 ? 150 : 240;
        z.TarifFeiertag[h] = 240;
        z.TarifSonder[h] = 360;
    }
    z.Feiertage[1] = "01.01.";
    z.Feiertage[2] = "01.05.";
    z.Feiertage[3] = "03.10.";
    z.Feiertage[4] = "25.12.";
    z.Feiertage[5] = "26.12.";
}

// A connection that runs for hours without a unit boundary.
struct Testaufbau {
    Messzustand z;
    AnsichtZustand ansicht;
    OnlineTraeger traeger;
    DraussenSonde frei;
    StillerSignalgeber signal;
    NullSpeicher speicher;

    Testaufbau() {
        TarifeSetzen(z);
        z.TarifWerktags.fill(32767);
        z.TarifFeiertag.fill(32767);
        z.OnlineDauer = 1000000000;
    }
    static void Nachfuellen(Messzustand& z) {
        if (z.Aktuell.EinheitRest < 100) z.Aktuell.EinheitRest = 32000;
    }
};

// What the baselines do: read the wall clock and convert it to local time, or only read it.
__attribute__((noinline)) void LocaltimeLesen() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    const time_t s = t.tv_sec;
    struct tm lokal {};
    localtime_r(&s, &lokal);
    benchmark::DoNotOptimize(lokal);
}

__attribute__((noinline)) void UhrLesen() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    benchmark::DoNotOptimize(t);
}

// Nanoseconds per call of f over one stretch of n calls.
template <class F>
double NsJeAufruf(F&& f, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

void BM_localtime_r(benchmark::State& state) {
    for (auto _ : state) LocaltimeLesen();
}
BENCHMARK(BM_localtime_r);

void BM_clock_gettime(benchmark::State& state) {
    for (auto _ : state) UhrLesen();
}
BENCHMARK(BM_clock_gettime);

void BM_Jetzt(benchmark::State& state) {
    SystemUhr uhr;
    for (auto _ : state) benchmark::DoNotOptimize(uhr.Jetzt());
}
BENCHMARK(BM_Jetzt);

// Each benchmark iteration times one stretch of ticks, one of local-time reads and one of clock
// reads, one after the other; the ratios are those of the fastest stretch of each, so that a
// noisy neighbour on the machine (which only ever makes a stretch slower) weighs on neither.
template <class UhrTyp, bool Vorstellen>
void OnlineTakt(benchmark::State& state) {
    constexpr int kStrecke = 2000;
    Testaufbau a;
    UhrTyp uhr;
    Messwerk werk(a.z, uhr, a.ansicht, a.traeger, a.frei, a.signal, a.speicher);
    werk.SekundenTimerTimer();  // the connect step, not measured
    double taktNs = 1e18, localtimeNs = 1e18, uhrNs = 1e18;
    for (auto _ : state) {
        taktNs = std::min(taktNs, NsJeAufruf(
                                      [&] {
                                          if constexpr (Vorstellen) uhr.Vor(195);
                                          werk.SekundenTimerTimer();
                                          Testaufbau::Nachfuellen(a.z);
                                      },
                                      kStrecke));
        localtimeNs = std::min(localtimeNs, NsJeAufruf(LocaltimeLesen, kStrecke));
        uhrNs = std::min(uhrNs, NsJeAufruf(UhrLesen, kStrecke));
    }
    state.counters["localtime_r_ns"] = localtimeNs;
    state.counters["clock_gettime_ns"] = uhrNs;
    state.counters["Takt_ns"] = taktNs;
    state.counters["zu_localtime_r"] = taktNs / localtimeNs;
    state.counters["zu_clock_gettime"] = taktNs / uhrNs;
    if (a.z.Aktuell.Einheiten != 1) state.SkipWithError("a unit boundary was crossed");
}

void BM_OnlineTakt_Systemuhr(benchmark::State& state) { OnlineTakt<SystemUhr, false>(state); }
void BM_OnlineTakt_Systemuhr195(benchmark::State& state) { OnlineTakt<Systemuhr195, true>(state); }
void BM_OnlineTakt_GestellteUhr(benchmark::State& state) { OnlineTakt<GestellteUhr, true>(state); }
BENCHMARK(BM_OnlineTakt_Systemuhr);
BENCHMARK(BM_OnlineTakt_Systemuhr195);
BENCHMARK(BM_OnlineTakt_GestellteUhr);

void BM_MonatMitVerbindungen(benchmark::State& state) {
    int64_t takte = 0;
    int64_t simulierteMs = 0;
    for (auto _ : state) {
        Messzustand z;
        TarifeSetzen(z);
        z.PrivatIndex = 1;
        z.PrivatBeschreibung[1] = "Privat";
        AnsichtZustand ansicht;
        OnlineTraeger traeger;
        DraussenSonde frei;
        StillerSignalgeber signal;
        SpeicherImSpeicher speicher(z);
        GestellteUhr uhr;
        Messwerk werk(z, uhr, ansicht, traeger, frei, signal, speicher);
        for (int tag = 0; tag < 30; ++tag) {
            // 18:55, five minutes offline first; the night in between is not ticked through.
            uhr.tag = KodiereDatumZeit({1997, 3, 1}) + tag;
            uhr.ms = 18LL * 3600 * 1000 + 55LL * 60 * 1000;
            uhr.lauf += 20LL * 3600 * 1000;
            const int64_t beginn = uhr.ms;
            traeger.online = false;
            for (int64_t bis = uhr.ms + 5 * 60 * 1000; uhr.ms < bis; uhr.Vor(195), ++takte)
                werk.SekundenTimerTimer();
            traeger.online = true;
            for (int64_t bis = uhr.ms + 3 * 3600 * 1000; uhr.ms < bis; uhr.Vor(195), ++takte)
                werk.SekundenTimerTimer();
            traeger.online = false;
            for (int64_t bis = uhr.ms + 5 * 60 * 1000; uhr.ms < bis; uhr.Vor(195), ++takte)
                werk.SekundenTimerTimer();
            simulierteMs += uhr.ms - beginn;
        }
        benchmark::DoNotOptimize(z.Gesamt);
        if (z.LogbuchIndex != 30) state.SkipWithError("not 30 connections");
    }
    state.counters["Takte/s"] = benchmark::Counter(static_cast<double>(takte), benchmark::Counter::kIsRate);
    state.counters["Zeitraffer"] =
        benchmark::Counter(static_cast<double>(simulierteMs) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MonatMitVerbindungen)->Unit(benchmark::kMillisecond)->UseRealTime();

// For callgrind: the two loops live in functions of their own, so that their inclusive
// instruction counts can be read off by name.
__attribute__((noinline)) void ZaehlenLocaltime(int n) {
    for (int i = 0; i < n; ++i) LocaltimeLesen();
}

__attribute__((noinline)) void ZaehlenClockGettime(int n) {
    for (int i = 0; i < n; ++i) UhrLesen();
}

template <class UhrTyp, bool Vorstellen>
__attribute__((noinline)) void ZaehlenTakte(Messwerk& werk, UhrTyp& uhr, Messzustand& z, int n) {
    for (int i = 0; i < n; ++i) {
        if constexpr (Vorstellen) uhr.Vor(195);
        werk.SekundenTimerTimer();
        Testaufbau::Nachfuellen(z);
    }
}

__attribute__((noinline)) void ZaehlenTakteSystemuhr(int n) {
    Testaufbau a;
    SystemUhr uhr;
    Messwerk werk(a.z, uhr, a.ansicht, a.traeger, a.frei, a.signal, a.speicher);
    werk.SekundenTimerTimer();
    ZaehlenTakte<SystemUhr, false>(werk, uhr, a.z, n);
}

__attribute__((noinline)) void ZaehlenTakteSystemuhr195(int n) {
    Testaufbau a;
    Systemuhr195 uhr;
    Messwerk werk(a.z, uhr, a.ansicht, a.traeger, a.frei, a.signal, a.speicher);
    werk.SekundenTimerTimer();
    ZaehlenTakte<Systemuhr195, true>(werk, uhr, a.z, n);
}

__attribute__((noinline)) void ZaehlenTakteGestellteUhr(int n) {
    Testaufbau a;
    GestellteUhr uhr;
    Messwerk werk(a.z, uhr, a.ansicht, a.traeger, a.frei, a.signal, a.speicher);
    werk.SekundenTimerTimer();
    ZaehlenTakte<GestellteUhr, true>(werk, uhr, a.z, n);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--zaehlen=", 10) == 0) {
            const int n = std::atoi(argv[i] + 10);
            ZaehlenLocaltime(n);
            ZaehlenClockGettime(n);
            ZaehlenTakteSystemuhr(n);
            ZaehlenTakteSystemuhr195(n);
            ZaehlenTakteGestellteUhr(n);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
