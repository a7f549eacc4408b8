// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the metering engine's timer tick.
//
// (a) A plain online tick (no unit boundary, storage and probes that do nothing) against one
//     reading of the local time (SystemUhr::Jetzt), both measured in the same run; the counter
//     "Verhaeltnis" is tick time / reading time. Once with the system clock (what the meter
//     really does: each tick reads the clock twice) and once with a clock that is only moved.
// (b) A month of connections, 30 evenings of three hours with 195 ms ticks, simulated on a moved
//     clock with in-memory storage: ticks per second and simulated seconds per real second.
//
// `bench_messwerk --zaehlen=N` instead runs N plain ticks and N clock readings in functions of
// their own, for instruction counts under valgrind --tool=callgrind (see below).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "AnsichtZustand.h"
#include "Messwerk.h"
#include "SystemUhr.h"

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

double JetztNs() {
    SystemUhr uhr;
    double best = 1e18;
    for (int runde = 0; runde < 3; ++runde) {
        const int n = 200000;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(uhr.Jetzt());
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / n);
    }
    return best;
}

void BM_Jetzt(benchmark::State& state) {
    SystemUhr uhr;
    for (auto _ : state) benchmark::DoNotOptimize(uhr.Jetzt());
}
BENCHMARK(BM_Jetzt);

template <class UhrTyp, bool Vorstellen>
void OnlineTakt(benchmark::State& state) {
    Testaufbau a;
    UhrTyp uhr;
    Messwerk werk(a.z, uhr, a.ansicht, a.traeger, a.frei, a.signal, a.speicher);
    werk.SekundenTimerTimer();  // the connect step, not measured
    const double jetztNs = JetztNs();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if constexpr (Vorstellen) uhr.Vor(195);
        werk.SekundenTimerTimer();
        Testaufbau::Nachfuellen(a.z);
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double taktNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / state.iterations();
    state.counters["JetztNs"] = jetztNs;
    state.counters["TaktNs"] = taktNs;
    state.counters["Verhaeltnis"] = taktNs / jetztNs;
    if (a.z.Aktuell.Einheiten != 1) state.SkipWithError("a unit boundary was crossed");
}

void BM_OnlineTakt_Systemuhr(benchmark::State& state) { OnlineTakt<SystemUhr, false>(state); }
void BM_OnlineTakt_GestellteUhr(benchmark::State& state) { OnlineTakt<GestellteUhr, true>(state); }
BENCHMARK(BM_OnlineTakt_Systemuhr);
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
__attribute__((noinline)) void ZaehlenJetzt(int n) {
    SystemUhr uhr;
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(uhr.Jetzt());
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
            ZaehlenJetzt(n);
            ZaehlenTakteSystemuhr(n);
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
